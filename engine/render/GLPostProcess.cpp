/*
 * Gives a camera bloom and motion blur by drawing it off screen first and then composing the
 * result into its real target. Begin binds the camera's scene target, the camera is drawn, and End
 * runs the bright, blur and composite passes over that picture. Targets are kept per camera
 * instance and rebuilt when the size changes; Sweep sets the frame number that Begin stamps on
 * them and frees those left unused. All of it, construction and destruction included, needs a
 * current GL context.
 */
#include "engine/render/GLPostProcess.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/FastBloom.h"
#include "engine/render/GLShader.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// One triangle over the whole viewport, made from the vertex number alone.
const char* kFullScreenVertex = R"(#version 330 core
out vec2 vUV;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";

// Four bilinear taps (sixteen texels) into a quarter-size picture of what is brighter than the threshold.
const char* kBrightFragment = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform float uThreshold;
void main() {
  vec3 c = texture(uTex, vUV + uTexel * vec2(-1.0, -1.0)).rgb + texture(uTex, vUV + uTexel * vec2(1.0, -1.0)).rgb +
           texture(uTex, vUV + uTexel * vec2(-1.0, 1.0)).rgb + texture(uTex, vUV + uTexel * vec2(1.0, 1.0)).rgb;
  fragColor = vec4(max(c * 0.25 - vec3(uThreshold), vec3(0.0)), 1.0);
})";

// A nine-by-nine-texel Gaussian in one pass: five bilinear taps a side, the
// product of the two directions' weights. Each pass of its own costs a
// software rasteriser a wait for the one before; the sum is the same.
const char* kBlurFragment = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec2 uTexel;
const float kWeight[5] = float[](0.0702703, 0.3162162, 0.2270270, 0.3162162, 0.0702703);
const float kOffset[5] = float[](-3.2307692, -1.3846154, 0.0, 1.3846154, 3.2307692);
void main() {
  vec3 c = vec3(0.0);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      c += texture(uTex, vUV + uTexel * vec2(kOffset[i], kOffset[j])).rgb * (kWeight[i] * kWeight[j]);
  fragColor = vec4(c, 1.0);
})";

// The scene and the history are read texel for texel (the pass covers them
// one to one): a software rasteriser filters every tap it is asked to. The
// bloom is always added (times 0 without it), and only the history's own
// program reads the history: a test at every pixel would cost more than the add.
const char* kCompositeFragment = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uHistory;
uniform float uBloomIntensity;
uniform float uBlurAmount;
uniform ivec2 uOrigin;
void main() {
  ivec2 texel = ivec2(gl_FragCoord.xy) - uOrigin;
  vec3 c = texelFetch(uScene, texel, 0).rgb + texture(uBloom, vUV).rgb * uBloomIntensity;
#ifdef HISTORY
  c = mix(c, texelFetch(uHistory, texel, 0).rgb, uBlurAmount);
#endif
  fragColor = vec4(c, 1.0);
})";

// Returns 0 after logging the error; Begin checks all the programs and refuses the effects if one
// is 0.
GLuint LinkProgram(const std::string& fragment) {
  std::string error;
  GLuint p = GLShader::Build(kFullScreenVertex, fragment.c_str(), error);
  if (!p) Debug::LogError("camera effects: " + error);
  return p;
}

}  // namespace

GLPostProcess::GLPostProcess() {
  glGenVertexArrays(1, &vao_);
  brightProgram_ = LinkProgram(kBrightFragment);
  blurProgram_ = LinkProgram(kBlurFragment);
  // Index 0 is the composite without history and index 1 the one with it; End picks by its blur
  // flag.
  for (int history = 0; history < 2; ++history) {
    Composite& c = composite_[history];
    c.program = LinkProgram(GLShader::WithDefines(kCompositeFragment, {history ? "HISTORY" : nullptr}));
    c.scene = glGetUniformLocation(c.program, "uScene");
    c.bloom = glGetUniformLocation(c.program, "uBloom");
    // The plain program never reads uHistory, so its location is -1 there, and GL ignores values
    // set at -1.
    c.history = glGetUniformLocation(c.program, "uHistory");
    c.bloomIntensity = glGetUniformLocation(c.program, "uBloomIntensity");
    c.blurAmount = glGetUniformLocation(c.program, "uBlurAmount");
    c.origin = glGetUniformLocation(c.program, "uOrigin");
  }
  bright_.tex = glGetUniformLocation(brightProgram_, "uTex");
  bright_.texel = glGetUniformLocation(brightProgram_, "uTexel");
  bright_.threshold = glGetUniformLocation(brightProgram_, "uThreshold");
  blur_.tex = glGetUniformLocation(blurProgram_, "uTex");
  blur_.texel = glGetUniformLocation(blurProgram_, "uTexel");
}

GLPostProcess::~GLPostProcess() {
  for (auto& [id, c] : cameras_) Free(c);
  glDeleteProgram(brightProgram_);
  glDeleteProgram(blurProgram_);
  for (const Composite& c : composite_) glDeleteProgram(c.program);
  glDeleteVertexArrays(1, &vao_);
}

// A missing or disabled component leaves its pointer unset. The pointers are borrowed from the
// camera's object and must not outlive its components.
GLPostProcess::Effects GLPostProcess::EffectsOf(const Camera& camera) {
  Effects e;
  const GameObject* go = camera.gameObject();
  if (auto* bloom = go->GetComponent<FastBloom>(); bloom && bloom->enabled()) e.bloom = bloom;
  if (auto* blur = go->GetComponent<BlurEffect>(); blur && blur->enabled()) e.blur = blur;
  return e;
}

// Makes the target fit the size, reusing it when it already does. When it has to build one, it
// leaves the new texture and framebuffer bound, so callers bind their own afterwards.
bool GLPostProcess::Make(Target& t, int w, int h, bool withDepth) {
  if (t.fbo && t.w == w && t.h == h) return true;
  Free(t);
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, which these textures lack. Linear filtering also
  // lets one tap average neighbouring texels, as the bright and blur shaders rely on.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Blur taps beyond the border repeat the edge pixel instead of bringing in colour from the
  // opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  t.w = w;
  t.h = h;
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // An incomplete target is freed and zeroed, so a non-zero fbo at the top means a usable one, and
  // the next call tries again.
  if (!complete) Free(t);
  return complete;
}

void GLPostProcess::Free(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = Target{};
}

void GLPostProcess::Free(CameraTargets& c) {
  for (Target* t : {&c.scene, &c.bloomA, &c.bloomB, &c.history, &c.result}) Free(*t);
}

void GLPostProcess::Sweep(int frame) {
  frame_ = frame;
  constexpr int kKeepFrames = 120;
  for (auto it = cameras_.begin(); it != cameras_.end();) {
    // With 120 frames kept, a camera last drawn in frame 100 still has its targets in frame 220
    // and loses them in frame 221.
    if (frame - it->second.lastFrame > kKeepFrames) {
      Free(it->second);
      it = cameras_.erase(it);
    } else {
      ++it;
    }
  }
}

// On false the scene target is not bound for drawing, and the caller has to draw the camera
// straight to its own target. On true everything drawn until End goes into the scene target, whose
// origin is 0, 0 wherever the view lies on the screen.
bool GLPostProcess::Begin(const Camera& camera, int w, int h) {
  bool programs = brightProgram_ && blurProgram_ && composite_[0].program && composite_[1].program;
  CameraTargets& c = cameras_[camera.GetInstanceID()];
  c.lastFrame = frame_;
  if (!programs || !Make(c.scene, w, h, true)) {
    // Warns once per instance, as the same failure would otherwise be logged for each camera in
    // each frame.
    if (!reportedUnavailable_) {
      Debug::LogWarning("camera effects: not available here (no off-screen picture of " + std::to_string(w) + "x" +
                        std::to_string(h) + "); cameras draw without them");
      reportedUnavailable_ = true;
    }
    return false;
  }
  // Bound here in any case, because Make returns without binding when the size is unchanged.
  glBindFramebuffer(GL_FRAMEBUFFER, c.scene.fbo);
  glViewport(0, 0, w, h);
  glScissor(0, 0, w, h);
  return true;
}

// Draws the full-screen triangle with whatever program, uniforms and textures the caller has set;
// vao_ must be bound too. A null target draws into the framebuffer bound at the time.
void GLPostProcess::Pass(const Target* into, GLint x, GLint y, GLsizei w, GLsizei h) {
  if (into) glBindFramebuffer(GL_FRAMEBUFFER, into->fbo);
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Returns the number of full-picture steps: 1 for the composite alone, 3 with bloom, 2 with blur
// (its composite and the copy), 4 with both.
int GLPostProcess::End(const Camera& camera, const Effects& effects, GLuint targetFbo, GLint x, GLint y, GLsizei w,
                       GLsizei h) {
  CameraTargets& c = cameras_[camera.GetInstanceID()];
  int passes = 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);

  bool bloom = effects.bloom != nullptr;
  // At least one pixel, since a view under 4 pixels wide would otherwise ask for a target of size
  // 0.
  int qw = std::max(1, w / 4), qh = std::max(1, h / 4);
  if (bloom && Make(c.bloomA, qw, qh, false) && Make(c.bloomB, qw, qh, false)) {
    glUseProgram(brightProgram_);
    glUniform1i(bright_.tex, 0);
    // The step is one texel of the full-size scene. In a view 8 wide, the first quarter-size pixel
    // is centred at 2, so its taps fall at 1 and 3, between texels, and together cover texels 0 to
    // 3.
    glUniform2f(bright_.texel, 1.0f / static_cast<float>(c.scene.w), 1.0f / static_cast<float>(c.scene.h));
    glUniform1f(bright_.threshold, effects.bloom->threshold);
    glBindTexture(GL_TEXTURE_2D, c.scene.color);
    Pass(&c.bloomA, 0, 0, qw, qh);
    glUseProgram(blurProgram_);
    glUniform1i(blur_.tex, 0);
    glUniform2f(blur_.texel, 1.0f / static_cast<float>(qw), 1.0f / static_cast<float>(qh));
    glBindTexture(GL_TEXTURE_2D, c.bloomA.color);
    Pass(&c.bloomB, 0, 0, qw, qh);
    passes += 2;
  } else {
    // Without its targets the glow is dropped for this frame and the composite still runs.
    bloom = false;
  }

  bool blur = effects.blur != nullptr && Make(c.history, w, h, false) && Make(c.result, w, h, false);
  // A frame without blur leaves the history out of date, so it must not be mixed in when blur
  // comes back.
  if (!blur) c.historyValid = false;
  const Composite& composite = composite_[blur];
  glUseProgram(composite.program);
  glUniform1i(composite.scene, 0);
  glUniform1i(composite.bloom, 1);
  glUniform1i(composite.history, 2);
  glUniform1f(composite.bloomIntensity, bloom ? std::max(effects.bloom->intensity, 0.0f) : 0.0f);
  // The share of the old picture that stays: 0.8 keeps 80 percent of it. The first blurred frame
  // uses 0, having nothing to mix, and the cap of 0.95 lets at least a twentieth of the new
  // picture in, so the view can't freeze.
  float amount = blur && c.historyValid ? std::clamp(effects.blur->blurAmount, 0.0f, 0.95f) : 0.0f;
  glUniform1f(composite.blurAmount, amount);
  // Bound only now because the Make calls above may have replaced the texture on unit 0.
  glBindTexture(GL_TEXTURE_2D, c.scene.color);
  glActiveTexture(GL_TEXTURE1);
  // The composite samples the bloom unit even without bloom, so a valid texture is bound; an
  // intensity of 0 cancels what it reads.
  glBindTexture(GL_TEXTURE_2D, bloom ? c.bloomB.color : c.scene.color);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, blur ? c.history.color : c.scene.color);
  glActiveTexture(GL_TEXTURE0);
  if (blur) {
    // The blended picture is both what is shown and the next frame's history.
    glUniform2i(composite.origin, 0, 0);
    Pass(&c.result, 0, 0, w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, c.result.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFbo);
    // Blits obey the scissor, and Pass left it at 0, 0, w, h, which would cut a view placed
    // elsewhere in the target.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, w, h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
    // The picture just made becomes the history without a copy, and the old history is overwritten
    // next time. Two textures are needed because a pass can't read the one it draws into.
    std::swap(c.history, c.result);
    c.historyValid = true;
    passes += 2;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    // gl_FragCoord counts from the target's corner, not the view's: with x at 400, the pixel at
    // 410 reads scene column 10.
    glUniform2i(composite.origin, x, y);
    Pass(nullptr, x, y, w, h);
    passes += 1;
  }
  // The blurred path left separate read and draw framebuffers bound; this sets both to the
  // camera's target.
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  // Depth writes and blending are switched on again, while depth testing and face culling stay off
  // for the caller to set.
  glDepthMask(GL_TRUE);
  glEnable(GL_BLEND);
  glBindVertexArray(0);
  return passes;
}

}  // namespace engine
