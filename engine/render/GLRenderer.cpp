/*
 * Draws a frame with OpenGL: each camera's meshes, skinned meshes, particles, sprites and texts go
 * into the window or a render texture, then the screen's own pictures and texts go on top. Render
 * orders the cameras and gathers the lights, RenderCamera picks the target and settles the clears,
 * and DrawCamera collects the visible meshes in batch_ and drawn_ for DrawBatch. GPU copies are
 * kept by resource id, made on first use; meshes and textures are sent again when their version
 * changes. Clears of the window are put off in windowOwed_ until a pass needs them. The passes
 * share GL state, so each leaves depth writes, culling and blending as the next expects, and a
 * current GL context is needed throughout.
 */
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/GLShader.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
// Two triangles per quad of four corners, for `quads` quads.
void QuadIndices(std::vector<uint32_t>& out, size_t quads) {
  // Corners must come in order round the quad, since both triangles share the diagonal from corner
  // 0 to corner 2. Quad 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11.
  out.resize(quads * 6);
  for (size_t q = 0; q < quads; ++q) {
    auto base = static_cast<uint32_t>(q * 4);
    const uint32_t pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    std::copy(pattern, pattern + 6, &out[q * 6]);
  }
}

// A camera's draws go to the rasteriser in parts of about this many triangles.
// A software rasteriser starts shading only what has been handed over, so it
// shades the first part while the rest are still being sent; sent whole, the
// scene would wait until its last triangle before a single pixel is drawn.
constexpr long kTrianglesPerPart = 10000;

// MakeLit builds this with and without PRELIT. With it, the positions are in world space already
// and uMVP receives the plain view-projection matrix. The attribute locations must match
// MeshLayout; the bone at location 3 is simply not read here.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uMVP;
uniform mat3 uNormalMat;
#ifdef PRELIT
out vec3 vLight;
#else
out vec3 vNormal;
#endif
out vec2 vUV;
void main() {
#ifdef PRELIT
  // Merged meshes carry the light worked out at each vertex in the normal's place.
  vLight = aNormal;
#else
  vNormal = uNormalMat * aNormal;
#endif
  vUV = aUV;
  gl_Position = uMVP * vec4(aPos, 1.0);
})";

// The lit program for meshes that bend with bones: each vertex takes the
// world matrix of its bone (bind pose undone).
const char* kSkinnedVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in float aBone;
uniform mat4 uViewProj;
uniform mat4 uBones[32];
out vec3 vNormal;
out vec2 vUV;
void main() {
  mat4 m = uBones[int(aBone + 0.5)];
  vNormal = mat3(m) * aNormal;
  vUV = aUV;
  gl_Position = uViewProj * m * vec4(aPos, 1.0);
})";

// The fog, by the distance d in front of the camera: what is left of the
// surface's own colour is clamp(a - b d, 0, 1) * 2^(-c d), with uFogParams =
// (a, b, c). Linear fog sets a and b, exponential fog c, and no fog (1, 0, 0):
// one formula where a choice of three would cost a software rasteriser the
// choosing at every pixel.
const char* kLitFragment = R"(#version 330 core
#ifdef PRELIT
in vec3 vLight;
#else
in vec3 vNormal;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
#endif
in vec2 vUV;
out vec4 fragColor;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
uniform vec4 uColor;
uniform sampler2D uTex;
void main() {
#ifdef PLAIN
  vec4 base = uColor;
#else
  vec4 base = uColor * texture(uTex, vUV);
#endif
#ifdef PRELIT
  base.rgb *= vLight;
#else
  if (uLit != 0) {
    vec3 light = uAmbient;
    float len = length(vNormal);
    for (int i = 0; i < uLightCount; ++i)
      light += uLightColor[i] * (len > 1e-4 ? max(dot(vNormal / len, -uLightDir[i]), 0.0) : 1.0);
    base.rgb *= light;
  }
#endif
  // The clip w: the distance in front of the camera, without one more value
  // for the rasteriser to carry from every vertex.
  float depth = 1.0 / gl_FragCoord.w;
  float kept = clamp(uFogParams.x - uFogParams.y * depth, 0.0, 1.0) * exp2(-uFogParams.z * depth);
  base.rgb = mix(uFogColor, base.rgb, kept);
  fragColor = base;
})";

// Turns screen pixels into clip space: on a screen 800 wide, x = 0 gives -1, 400 gives 0 and 800
// gives 1. The y axis is not flipped, so y counts upwards from the bottom edge.
const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// The vertex colour tints the texture. Draws without a texture bind the white one, which leaves
// the vertex colour as it is.
const char* kOverlayFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
void main() { fragColor = vColor * texture(uTex, vUV); })";

// Particles: camera-facing quads in world space, a soft round spot each.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// The distance d is 0 at the quad's centre and 1 at the middle of each edge. Alpha falls as 1 - d
// * d, so halfway out 75 % is left, and the corners, at about 1.41, are clamped to nothing.
const char* kParticleFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vUV - vec2(0.5)) * 2.0;
  fragColor = vec4(vColor.rgb, vColor.a * clamp(1.0 - d * d, 0.0, 1.0));
})";

// Sprites: the particle vertices, coloured by their texture.
const char* kSpriteFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTex, vUV);
})";

// A vertex array with its vertex and index buffers, left bound for the
// attributes that follow.
void MakeVertexArray(GLuint& vao, GLuint& vbo, GLuint& ebo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ebo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The vertex array remembers this binding, so whoever binds the array later can upload indices
  // without naming the buffer. The array buffer is not remembered that way: it has to be bound
  // again before each vertex upload.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
}

// GL ignores the name 0 when deleting, so an entry whose buffers were never made can be passed
// here too.
void FreeVertexArray(GLuint vao, GLuint vbo, GLuint ebo) {
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ebo);
}

// The attributes of the bound vertex array: position, normal, uv, bone.
void MeshLayout() {
  // The offsets 0, 3, 6 and 8 describe nine floats a vertex. The stride comes from MeshBatch
  // because single meshes and the merged buffer use this same layout; a change here must be
  // matched in Upload and in the shaders' locations.
  for (int a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
  constexpr GLsizei stride = MeshBatch::kFloatsPerVertex * sizeof(float);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
}

// Builds a program or throws with the build's error text. The constructor calls this for its
// programs, so a renderer that exists has them all.
GLuint Link(const char* vs, const char* fs) {
  std::string error;
  GLuint p = GLShader::Build(vs, fs, error);
  if (!p) throw std::runtime_error(error);
  return p;
}

// Sets the filters of the texture bound at the moment, so the caller binds first. The quality
// setting is an upper limit, which relies on the FilterMode values rising from Point to Trilinear.
void ApplyFilter(FilterMode mode, bool hasMips) {
  FilterMode m = std::min(mode, QualitySettings::current().textureFilter);
  // Magnifying never reads mip levels, so only the minifying filter has a mipmapped form, used for
  // Trilinear on a texture that has mips.
  GLint mag = m == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint min = m == FilterMode::Point ? GL_NEAREST : (m == FilterMode::Trilinear && hasMips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
}

}  // namespace

GLRenderer::GLRenderer() {
  // The indices are the same two questions LitFor is asked in DrawBatch: is the light in the
  // vertices already, and is there a texture to read?
  for (int prelit = 0; prelit < 2; ++prelit)
    for (int textured = 0; textured < 2; ++textured) lit_[prelit][textured] = MakeLit(prelit, textured);
  overlayProgram_ = Link(kOverlayVertex, kOverlayFragment);
  particleProgram_ = Link(kParticleVertex, kParticleFragment);
  skinnedProgram_ = Link(kSkinnedVertex, kLitFragment);
  skin_.viewProj = glGetUniformLocation(skinnedProgram_, "uViewProj");
  skin_.bones = glGetUniformLocation(skinnedProgram_, "uBones");
  skin_.surface = FindSurfaceUniforms(skinnedProgram_);
  particleViewProj_ = glGetUniformLocation(particleProgram_, "uViewProj");
  spriteProgram_ = Link(kParticleVertex, kSpriteFragment);
  spriteViewProj_ = glGetUniformLocation(spriteProgram_, "uViewProj");
  spriteTex_ = glGetUniformLocation(spriteProgram_, "uTex");
  overlay_.screen = glGetUniformLocation(overlayProgram_, "uScreen");
  overlay_.tex = glGetUniformLocation(overlayProgram_, "uTex");

  MakeVertexArray(overlayVao_, overlayVbo_, overlayEbo_);
  // The offsets below are counted in floats: position at 0, uv at 2, colour at 4. Padding or a new
  // field in ScreenVertex would shift them, so the build stops instead.
  static_assert(sizeof(ScreenVertex) == 8 * sizeof(float), "the vertex layout below");
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(4 * sizeof(float)));
  // Unbinding keeps later index buffer bindings from being recorded in this vertex array.
  glBindVertexArray(0);

  MakeVertexArray(particleVao_, particleVbo_, particleEbo_);
  glEnableVertexAttribArray(0);
  // Nine floats a vertex: position, uv and colour. RenderParticles and RenderSprites both fill
  // this layout, so a change here concerns both.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 9 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 9 * sizeof(float), reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);

  MakeVertexArray(batchVao_, batchVbo_, batchEbo_);
  MeshLayout();
  glBindVertexArray(0);

  // One white pixel stands in where a material or draw has no texture: multiplying by it changes
  // nothing, so those draws need no shader of their own.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The texture has no mip levels, and GL's default minifying filter wants them; left at the
  // default, the texture would count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  cameras_.reserve(8);
}

// Deletes GL objects, so the context they were made in must still be current.
GLRenderer::~GLRenderer() {
  for (auto& [id, m] : meshes_) {
    FreeVertexArray(m.vao, m.vbo, m.ebo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.texture);
  for (auto& [id, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }
  glDeleteTextures(1, &whiteTexture_);
  FreeVertexArray(overlayVao_, overlayVbo_, overlayEbo_);
  FreeVertexArray(batchVao_, batchVbo_, batchEbo_);
  FreeVertexArray(particleVao_, particleVbo_, particleEbo_);
  glDeleteProgram(particleProgram_);
  glDeleteProgram(spriteProgram_);
  glDeleteProgram(skinnedProgram_);
  for (auto& byTexture : lit_)
    for (LitProgram& p : byTexture) glDeleteProgram(p.program);
  glDeleteProgram(overlayProgram_);
}

// Frees whatever GPU copy is held under this id; an unknown id does nothing. It ends the pointers
// Upload gave out, so it must not run between the gathering in DrawCamera and the end of
// DrawBatch, while drawn_ still holds them.
void GLRenderer::ForgetResource(uint64_t id) {
  if (auto it = meshes_.find(id); it != meshes_.end()) {
    FreeVertexArray(it->second.vao, it->second.vbo, it->second.ebo);
    meshes_.erase(it);
  }
  if (auto it = textures_.find(id); it != textures_.end()) {
    glDeleteTextures(1, &it->second.texture);
    textures_.erase(it);
  }
  if (auto it = targets_.find(id); it != targets_.end()) {
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteTextures(1, &it->second.color);
    glDeleteRenderbuffers(1, &it->second.depth);
    targets_.erase(it);
  }
}

bool GLRenderer::OutsideView(const glm::mat4& mvp, const glm::vec3& lo, const glm::vec3& hi) {
  // All eight corners beyond one clip plane.
  int beyond[6] = {0, 0, 0, 0, 0, 0};
  // The three bits of k pick low or high on each axis: k = 5 is high x, low y, high z. Comparing
  // with w instead of dividing by it keeps the test right for corners behind the eye.
  for (int k = 0; k < 8; ++k) {
    glm::vec4 c = mvp * glm::vec4(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z, 1);
    beyond[0] += c.x < -c.w;
    beyond[1] += c.x > c.w;
    beyond[2] += c.y < -c.w;
    beyond[3] += c.y > c.w;
    beyond[4] += c.z < -c.w;
    beyond[5] += c.z > c.w;
  }
  // All corners must fail the same plane. A large mesh with some corners off to the left and the
  // rest off to the right may still cross the view, so it is kept; some boxes that miss the view
  // are kept as well.
  for (int b : beyond)
    if (b == 8) return true;
  return false;
}

// Brings the GPU copy of a mesh up to date and returns it, or null when there is nothing to draw.
// DrawCamera keeps the pointers while further calls add entries, so meshes_ must be a map that
// does not move its entries.
GLRenderer::GpuMesh* GLRenderer::Upload(const Mesh& mesh) {
  GpuMesh& g = meshes_[mesh.id()];
  // This also covers a mesh rejected below: its version is stored and its index count is 0, so the
  // error is logged once a version and not at every frame.
  if (g.version == mesh.version()) return g.indexCount > 0 ? &g : nullptr;
  if (!g.vao) {
    MakeVertexArray(g.vao, g.vbo, g.ebo);
    MeshLayout();
  }
  g.version = mesh.version();
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& t = mesh.triangles();
  // Vertices replaced by a shorter array after the triangles were set would
  // have the GPU read past the vertex buffer.
  for (int i : t)
    if (i >= static_cast<int>(v.size())) {
      Debug::LogError("Mesh " + mesh.name + ": triangles name vertex " + std::to_string(i) + " of " +
                      std::to_string(v.size()) + "; not drawn");
      g.indexCount = 0;
      return nullptr;
    }
  // Run-time meshes (skid marks) change every frame: the staging array is kept.
  const auto& bones = mesh.boneIndices();
  // The layout the merged draws place from.
  constexpr size_t kFloats = MeshBatch::kFloatsPerVertex;
  // Zeros stand for whatever the mesh lacks: normals, uv or bones shorter than the vertices leave
  // the rest at 0. The lit shader treats a zero normal as facing every light fully, so such a mesh
  // is bright, not black.
  uploadVertices_.assign(v.size() * kFloats, 0.0f);
  // The box starts at the first vertex, not at the origin, which would stretch it for a mesh lying
  // far off. OutsideView tests this box.
  g.lo = v.empty() ? glm::vec3(0) : glm::vec3(v[0].x, v[0].y, v[0].z);
  g.hi = g.lo;
  for (size_t i = 0; i < v.size(); ++i) {
    g.lo = glm::min(g.lo, glm::vec3(v[i].x, v[i].y, v[i].z));
    g.hi = glm::max(g.hi, glm::vec3(v[i].x, v[i].y, v[i].z));
    float* d = &uploadVertices_[i * kFloats];
    d[0] = v[i].x, d[1] = v[i].y, d[2] = v[i].z;
    // Unit normals: the merged draws light them without a square root a vertex.
    if (i < n.size()) {
      const glm::vec3 unit = MeshBatch::UnitOrZero(glm::vec3(n[i].x, n[i].y, n[i].z));
      d[3] = unit.x, d[4] = unit.y, d[5] = unit.z;
    }
    if (i < uv.size()) d[6] = uv[i].x, d[7] = uv[i].y;
    // Held to the last matrix of the palette, because the shader indexes uBones with this number
    // unchecked.
    if (i < bones.size()) d[8] = static_cast<float>(std::min(bones[i], SkinnedMeshRenderer::kMaxBones - 1));
  }
  // The vertex array comes first: the index upload below goes to the index buffer of the array
  // that is bound.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploadVertices_.size() * sizeof(float)),
               uploadVertices_.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(t.size() * sizeof(int)), t.data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(t.size());
  // Small meshes without bones keep a copy in memory for the batch to place and merge. An empty
  // copy is the sign DrawCamera reads as "draw this one by itself".
  if (bones.empty() && v.size() <= MeshBatch::kMaxMergedVertices) g.packed = uploadVertices_;
  else g.packed.clear();
  return g.indexCount > 0 ? &g : nullptr;
}

// Returns the GPU copy, sending pixels only when the version changed and setting filters only when
// they did. The texture is left bound after an upload but not when it was current already, so
// callers bind it themselves.
const GLRenderer::GpuTexture& GLRenderer::UploadTexture(const Texture2D& texture) {
  GpuTexture& g = textures_[texture.id()];
  int filter = static_cast<int>(std::min(texture.filterMode, QualitySettings::current().textureFilter));
  // The filter compared is the one after the quality limit, so changing the quality setting
  // refreshes the filters without sending the pixels again.
  if (g.texture && g.version == texture.version() && g.filter == filter) return g;
  if (!g.texture) glGenTextures(1, &g.texture);
  glBindTexture(GL_TEXTURE_2D, g.texture);
  if (g.version != texture.version()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.rawData().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    const auto& px = texture.rawData();
    g.opaque = true;
    // Looks at the alpha bytes, 3, 7, 11 and so on, and stops at the first that is not 255. Only
    // an opaque texture lets its mesh be drawn without blending and be merged.
    for (size_t i = 3; i < px.size() && g.opaque; i += 4) g.opaque = px[i] == 255;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  ApplyFilter(texture.filterMode, true);
  g.version = texture.version();
  g.filter = filter;
  return g;
}

// Makes the frame buffer of a render texture on first use and keeps it under the id; the size is
// taken once, at that moment. Making one leaves frame buffer 0 bound.
GLRenderer::GpuTarget& GLRenderer::TargetOf(const RenderTexture& target) {
  GpuTarget& g = targets_[target.id()];
  if (g.fbo) return g;
  glGenTextures(1, &g.color);
  glBindTexture(GL_TEXTURE_2D, g.color);
  // No pixels are given, so the storage starts undefined and gets its picture from a camera.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Depth goes into a renderbuffer because it is only tested while drawing; materials and sprites
  // read the colour texture alone.
  glGenRenderbuffers(1, &g.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width(), target.height());
  glGenFramebuffers(1, &g.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  // The entry is kept even when incomplete, so this is logged once for each target and not every
  // frame.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Debug::LogError("RenderTexture " + std::to_string(target.width()) + "x" + std::to_string(target.height()) +
                    ": the frame buffer is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return g;
}

// No transform means the identity: the mesh's own coordinates are taken as world coordinates.
glm::mat4 GLRenderer::ModelMatrix(const Transform* t) const { return t ? t->localToWorldMatrix() : glm::mat4(1); }

// Draws one whole frame. The order matters: lights and layers are gathered before the cameras that
// use them, and the screen batch comes last, over all of them.
void GLRenderer::Render() {
  ++framesRendered_;
  drawCalls_ = 0;
  triangles_ = 0;
  // Sorted as a copy, so Camera's own list keeps its order.
  cameras_.assign(Camera::allCameras().begin(), Camera::allCameras().end());
  // Cameras that feed textures draw first, so screen cameras and sprites see
  // this frame's picture. An insertion sort keeps enable order among equals
  // without the buffer a stable sort allocates each frame.
  auto before = [](const Camera* a, const Camera* b) {
    // The texture test outranks depth: a camera feeding a texture at depth 5 still draws before a
    // window camera at depth -1.
    bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
    if (at != bt) return at;
    return a->depth < b->depth;
  };
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && before(cameras_[j], cameras_[j - 1]); --j) std::swap(cameras_[j], cameras_[j - 1]);
  // Lights are the same for every camera.
  lightDirs_.clear();
  lightColors_.clear();
  // The shaders declare four lights, so the batch's limit must not exceed that; the quality
  // setting can only lower it.
  int maxLights = std::min(MeshBatch::kMaxLights, QualitySettings::current().pixelLightCount);
  for (Light* l : Light::allLights()) {
    // The list is flat, three floats a light. With a limit of 2, the third directional light finds
    // 6 / 3 = 2 and is left out, so the lights first in the list win.
    if (l->type != LightType::Directional || static_cast<int>(lightDirs_.size()) / 3 >= maxLights) continue;
    Vector3 d = l->transform()->forward();
    lightDirs_.insert(lightDirs_.end(), {d.x, d.y, d.z});
    // Intensity is multiplied in here once, so neither the shaders nor the batch need to know it.
    lightColors_.insert(lightColors_.end(), {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity});
  }
  // Merged meshes are lit by the batch and the others by the shader from the same three values, so
  // both ways should match in brightness.
  batch_.SetLighting(RenderSettings::ambientLight, lightDirs_, lightColors_);
  // After a swap the window's old content is undefined, and cameras that
  // clear only depth or nothing (or no camera at all) must not show it.
  windowOwed_ = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  // Lets RenderCamera tell a camera that can have nothing to show from its culling mask alone.
  layersDrawn_ = LayersDrawn();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The window holds the largest sample count of the presets; a preset
  // without anti-aliasing switches multisampling off.
  if (QualitySettings::current().antiAliasing > 0) glEnable(GL_MULTISAMPLE);
  else glDisable(GL_MULTISAMPLE);
  // glClear ignores the viewport and obeys only the scissor. Without this, a camera using part of
  // the window would clear all of it.
  glEnable(GL_SCISSOR_TEST);
  post_.Sweep(framesRendered_);
  for (Camera* c : cameras_) RenderCamera(*c);
  // The screen's pictures and texts draw over the colour without the depth.
  SettleWindow(GL_COLOR_BUFFER_BIT);
  // RenderScreenBatch assumes the scissor is off when it starts and turns it on only for clipped
  // draws.
  glDisable(GL_SCISSOR_TEST);
  BuildScreenBatch();
  RenderScreenBatch();
  glBindVertexArray(0);
}

// Draws one camera in one of four ways: through an effect picture, into a part of the window or a
// texture, as a bare background, or over the whole window. The cases differ mainly in which owed
// clears of the window must be done first.
void GLRenderer::RenderCamera(Camera& camera) {
  int tw = camera.targetWidth(), th = camera.targetHeight();
  // Looked up before the bind, because making the target on first use leaves frame buffer 0 bound.
  GLuint target = camera.targetTexture ? TargetOf(*camera.targetTexture).fbo : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  Rect r = camera.pixelRect();
  // Rounds to whole pixels: a width of 639.7 becomes 640. A rectangle that rounds to nothing is
  // skipped below, before any clear is settled.
  GLint x = static_cast<GLint>(r.x + 0.5f), y = static_cast<GLint>(r.y + 0.5f);
  GLsizei w = static_cast<GLsizei>(r.width + 0.5f), h = static_cast<GLsizei>(r.height + 0.5f);
  if (w <= 0 || h <= 0 || tw <= 0 || th <= 0) return;
  const bool window = target == 0;
  const bool coversWindow = window && x <= 0 && y <= 0 && x + w >= Screen::width() && y + h >= Screen::height();
  constexpr GLbitfield kAll = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  GLPostProcess::Effects effects = GLPostProcess::EffectsOf(camera);
  // When Begin fails, control falls through to the plain drawing below, so the camera still shows
  // without its effect.
  if (effects.any() && post_.Begin(camera, w, h)) {
    // A camera that keeps what lies below cannot be drawn apart from it: it clears as a solid colour.
    DrawCamera(camera, ClearBits(camera, true));
    // Its picture fills its rectangle of the window, without reading the window's depth.
    if (coversWindow) windowOwed_ &= ~GL_COLOR_BUFFER_BIT;
    else if (window) SettleWindow(GL_COLOR_BUFFER_BIT);
    drawCalls_ += post_.End(camera, effects, target, x, y, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  GLbitfield clear = ClearBits(camera, false);
  // The owed clear covers the whole window, so it must happen before this camera draws its part;
  // done later it would wipe the picture out.
  if (window && !coversWindow) {
    SettleWindow(kAll);
  } else if (coversWindow && !(camera.cullingMask & layersDrawn_)) {
    // Nothing to draw: only its background shows, and its depth clear waits like the window's.
    windowOwed_ = (windowOwed_ & ~clear) | (clear & GL_DEPTH_BUFFER_BIT);
    // Only colour is cleared now. A camera that clears just depth is left with no bits and
    // returns, its depth clear noted as owed; if no later camera needs depth, that clear is never
    // done at all.
    clear &= GL_COLOR_BUFFER_BIT;
    if (!clear) return;
    glScissor(x, y, w, h);
    const Color& b = camera.backgroundColor;
    glClearColor(b.r, b.g, b.b, b.a);
    glClear(clear);
    return;
  } else if (coversWindow) {
    // Settles only what the camera will not clear itself. One with a solid colour clears both, so
    // nothing is done twice; one that clears depth alone first gets the colour set to black here.
    SettleWindow(kAll & ~clear);
    // The rest is covered by the camera's own clear in DrawCamera, so nothing is owed to later
    // cameras.
    windowOwed_ = 0;
  }
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  DrawCamera(camera, clear);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Does those of the given clears that are still owed to the window, each once a frame. Frame
// buffer 0 is bound afterwards even when nothing was owed, so a caller drawing elsewhere must bind
// its own target again.
void GLRenderer::SettleWindow(GLbitfield bits) {
  bits &= windowOwed_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!bits) return;
  // The clear is for the whole window, so the last camera's scissor must not limit it. The test is
  // switched on again below, as the cameras rely on it.
  glDisable(GL_SCISSOR_TEST);
  // glClear leaves depth untouched while depth writes are off.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(bits);
  glEnable(GL_SCISSOR_TEST);
  windowOwed_ &= ~bits;
}

// Joins the layers of all listed renderers, systems, sprites and texts into one mask. It looks at
// neither position nor view: a set bit means there may be something to draw, a clear bit that
// there is nothing.
uint32_t GLRenderer::LayersDrawn() {
  uint32_t layers = 0;
  // Layer 5 sets bit 5, the value 32. The & 31 keeps the shift inside the 32 bits.
  auto add = [&layers](const Component* c) { layers |= 1u << (c->gameObject()->layer() & 31); };
  for (const MeshRenderer* r : MeshRenderer::allRenderers()) add(r);
  for (const ParticleSystem* p : ParticleSystem::allSystems()) add(p);
  for (const SpriteRenderer* s : SpriteRenderer::allRenderers()) add(s);
  for (const TextMesh* t : TextMesh::allTexts()) add(t);
  return layers;
}

GLRenderer::FarDetailView GLRenderer::FarDetailViewOf(const Camera& camera) {
  FarDetailView v;
  // Distances as a 60 degree camera sees them: a narrow lens brings things near.
  constexpr float kTanHalf60 = 0.57735027f;
  if (camera.orthographic) {
    // Everything is as far as a 60 degree camera showing the same height would stand.
    v.fixed = true;
    // The size is half the visible height, and a 60 degree camera sees tan 30 times its distance
    // as half height. A size of 10 therefore counts as a distance of about 17.3 for every object.
    float d = camera.orthographicSize / kTanHalf60;
    v.fixedDistance2 = d * d;
  } else {
    Vector3 p = camera.transform()->position();
    v.eye = glm::vec3(p.x, p.y, p.z);
    // The clamp keeps the tangent positive and finite. At 30 degrees the factor is 0.268 / 0.577,
    // about 0.46, so an object 100 away is judged as if 46 away and keeps its detail longer.
    float s = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f) / kTanHalf60;
    v.scale2 = s * s;
  }
  return v;
}

// Picks the mesh to draw for an object whose origin is at the given point. Squared distances spare
// the root; exactly at farFrom the near mesh stays. The far mesh's own far detail, if it has one,
// is not followed.
const Mesh& GLRenderer::FarDetailView::Choose(const Mesh& mesh, const glm::vec3& at) const {
  const Mesh* far = mesh.farDetail();
  if (!far) return mesh;
  float d2 = fixed ? fixedDistance2 : glm::dot(at - eye, at - eye) * scale2;
  return d2 > mesh.farFrom() * mesh.farFrom() ? *far : mesh;
}

// Skybox is cleared to the background colour just like SolidColor. A result of 0 leaves colour and
// depth from earlier cameras in place.
GLbitfield GLRenderer::ClearBits(const Camera& camera, bool ownPicture) {
  if (ownPicture || camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor)
    return GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  return camera.clearFlags == CameraClearFlags::Depth ? GL_DEPTH_BUFFER_BIT : 0;
}

// Clears the bound target and draws everything this camera sees. The caller has bound the target;
// the plain path has also set the viewport and scissor. Meshes come first and write depth; skinned
// meshes, particles and sprites follow and are tested against it.
void GLRenderer::DrawCamera(Camera& camera, GLbitfield clear) {
  glDepthMask(GL_TRUE);
  const Color& b = camera.backgroundColor;
  glClearColor(b.r, b.g, b.b, b.a);
  if (clear) glClear(clear);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our front faces wind clockwise; the view's z mirror keeps them clockwise on screen.
  glFrontFace(GL_CW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (auto& byTexture : lit_)
    for (const LitProgram& p : byTexture) {
      // Uniform values belong to the program in use, so each variant has to be made current and
      // given the lights for itself.
      glUseProgram(p.program);
      SetLights(p.surface);
    }
  glActiveTexture(GL_TEXTURE0);
  glm::mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  bool anySkinned = false;
  // batch_ and drawn_ are emptied together and filled in step: each mesh adds one entry to both,
  // so a run's item number finds its Drawn. An extra or missing entry on one side would give later
  // meshes the wrong material and matrix.
  batch_.Clear();
  drawn_.clear();
  const FarDetailView far = FarDetailViewOf(camera);
  for (MeshRenderer* mr : MeshRenderer::allRenderers()) {
    GameObject* go = mr->gameObject();
    if (!camera.Sees(go->layer())) continue;
    if (mr->skinned()) {
      anySkinned = true;
      continue;
    }
    MeshFilter* mf = go->GetComponent<MeshFilter>();
    if (!mf || !mf->mesh) continue;
    glm::mat4 model = ModelMatrix(mr->transform());
    // The fourth column of the model matrix is the object's world position. The far mesh has its
    // own box and GPU copy, so the choice is made before the upload and the view test.
    const Mesh& mesh = far.Choose(*mf->mesh, glm::vec3(model[3]));
    GpuMesh* g = Upload(mesh);
    if (!g) continue;
    // A mesh wholly outside the view is not sent: a long road is mostly behind
    // or beside the camera, and a software rasteriser shades every vertex sent.
    if (OutsideView(viewProj * model, g->lo, g->hi)) continue;
    const Material& mat = mr->drawnMaterial();
    // Wholly see-through (a clean wheel's dirt layer): nothing to show, and
    // its depth would hide what lies behind it.
    if (mat.color.a <= 0) continue;
    GLuint tex = whiteTexture_;
    bool opaque = mat.color.a >= 1;
    // A camera cannot read the texture it is drawing into, so there the material falls back to its
    // main texture or to white. A render texture may hold any alpha, hence it does not count as
    // opaque.
    if (mat.renderTexture && mat.renderTexture != camera.targetTexture) {
      tex = TargetOf(*mat.renderTexture).color;
      opaque = false;
    } else if (mat.mainTexture) {
      const GpuTexture& t = UploadTexture(*mat.mainTexture);
      tex = t.texture;
      // Both the colour and every texel must have full alpha; one see-through pixel is enough to
      // need blending.
      opaque = opaque && t.opaque;
    }
    // The material and mesh are held by pointer until DrawBatch has run, so neither may go away or
    // move before then.
    drawn_.push_back(Drawn{&mat, g, model, tex, opaque});
    // Meshes that need blending, or are too large to merge, still take a place with AddSingle,
    // which keeps the numbering in step. The key holds what a merged run must share: texture,
    // colour and whether it is lit.
    if (opaque && !g->packed.empty())
      batch_.Add(MeshBatch::Key{tex, mat.color, mat.lit}, g->packed.data(),
                 g->packed.size() / MeshBatch::kFloatsPerVertex, mesh.triangles(), model);
    else
      batch_.AddSingle();
  }
  DrawBatch(viewProj);
  // A mirrored mesh drawn last leaves counter-clockwise fronts set, which would cull the wrong
  // faces of the skinned meshes.
  glFrontFace(GL_CW);
  if (anySkinned) RenderSkinned(camera, viewProj);
  RenderParticles(camera, viewProj);
  RenderSprites(camera, viewProj);
}

// Has the batch merge what it can, sends the merged vertices once, and then draws run by run:
// merged runs from the shared buffer, single ones from their mesh's own buffers.
void GLRenderer::DrawBatch(const glm::mat4& viewProj) {
  batch_.Build();
  const auto vertices = batch_.vertices();
  const auto indices = batch_.indices();
  // When nothing was merged there is nothing to send, and the runs below do not touch the shared
  // buffer.
  if (!indices.empty()) {
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
  }
  const glm::mat3 identity(1);
  const LitProgram* used = nullptr;
  long partStart = triangles_;
  for (const MeshBatch::Run& run : batch_.runs()) {
    // Checked between runs, so a run is never split. With runs of 6000 triangles the count reaches
    // 12000 after the second, and the flush comes before the third.
    if (triangles_ - partStart >= kTrianglesPerPart) {
      glFlush();
      partStart = triangles_;
    }
    const Drawn& d = drawn_[run.item];
    // Blending changes nothing where the colour is opaque, and costs a read of every pixel.
    if (d.opaque) glDisable(GL_BLEND);
    else glEnable(GL_BLEND);
    const LitProgram& lit = LitFor(d.texture, run.merged);
    // Neighbouring runs often share a variant; comparing addresses within lit_ avoids setting the
    // same program again.
    if (&lit != used) glUseProgram(lit.program);
    used = &lit;
    glBindTexture(GL_TEXTURE_2D, d.texture);
    SetMaterial(lit.surface, *d.material);
    if (run.merged) {
      // Placed in world space already; their faces kept clockwise.
      glFrontFace(GL_CW);
      // The light is already in the vertices, so the prelit variant has no normal matrix. Its
      // location is then -1, and GL ignores the identity sent to it.
      glUniformMatrix4fv(lit.mvp, 1, GL_FALSE, glm::value_ptr(viewProj));
      glUniformMatrix3fv(lit.normalMat, 1, GL_FALSE, glm::value_ptr(identity));
      glBindVertexArray(batchVao_);
      // The offset is kept in indices, but GL wants bytes, hence the factor of 4: index 300 is
      // byte 1200.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(run.indexOffset * sizeof(uint32_t)));
      triangles_ += static_cast<long>(run.indexCount / 3);
    } else {
      glm::mat4 mvp = viewProj * d.model;
      // Under uneven scale the model matrix would tilt normals off their surface. With x doubled,
      // a normal (1, 1, 0) must become (0.5, 1, 0), which the inverse transpose gives; the shader
      // divides by the length afterwards.
      glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(d.model));
      // A mirrored model (negative scale) winds its faces the other way round.
      glFrontFace(glm::determinant(glm::mat3(d.model)) < 0 ? GL_CCW : GL_CW);
      glUniformMatrix4fv(lit.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
      glUniformMatrix3fv(lit.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
      glBindVertexArray(d.mesh->vao);
      glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
      triangles_ += d.mesh->indexCount / 3;
    }
    ++drawCalls_;
  }
  // The last run may have been opaque, and the passes that follow rely on blending without
  // enabling it themselves.
  glEnable(GL_BLEND);
}

// Builds one variant of the lit program. PRELIT takes the light from the vertices, PLAIN leaves
// out the texture read; a null entry means that define is not wanted.
GLRenderer::LitProgram GLRenderer::MakeLit(bool prelit, bool textured) {
  const char* lighting = prelit ? "PRELIT" : nullptr;
  const char* plain = textured ? nullptr : "PLAIN";
  LitProgram p;
  p.program = Link(GLShader::WithDefines(kLitVertex, {lighting}).c_str(),
                   GLShader::WithDefines(kLitFragment, {lighting, plain}).c_str());
  p.mvp = glGetUniformLocation(p.program, "uMVP");
  p.normalMat = glGetUniformLocation(p.program, "uNormalMat");
  p.surface = FindSurfaceUniforms(p.program);
  return p;
}

// A uniform that a variant does not have gets -1: no uTex under PLAIN, no uLit or uAmbient under
// PRELIT. GL ignores values sent to -1, so SetLights and SetMaterial can serve all variants
// without asking which one is in use.
GLRenderer::SurfaceUniforms GLRenderer::FindSurfaceUniforms(GLuint program) {
  SurfaceUniforms u;
  u.color = glGetUniformLocation(program, "uColor");
  u.tex = glGetUniformLocation(program, "uTex");
  u.lit = glGetUniformLocation(program, "uLit");
  u.ambient = glGetUniformLocation(program, "uAmbient");
  u.lightCount = glGetUniformLocation(program, "uLightCount");
  u.lightDir = glGetUniformLocation(program, "uLightDir");
  u.lightColor = glGetUniformLocation(program, "uLightColor");
  u.fogParams = glGetUniformLocation(program, "uFogParams");
  u.fogColor = glGetUniformLocation(program, "uFogColor");
  return u;
}

// Writes to the program in use, so glUseProgram must come first.
void GLRenderer::SetLights(const SurfaceUniforms& u) const {
  const Color& amb = RenderSettings::ambientLight;
  glUniform3f(u.ambient, amb.r, amb.g, amb.b);
  GLsizei lights = static_cast<GLsizei>(lightDirs_.size() / 3);
  glUniform1i(u.lightCount, lights);
  if (lights > 0) {
    glUniform3fv(u.lightDir, lights, lightDirs_.data());
    glUniform3fv(u.lightColor, lights, lightColors_.data());
  }
  // The sampler reads texture unit 0, the unit DrawCamera makes active before textures are bound.
  glUniform1i(u.tex, 0);
  const glm::vec3 fog = FogParams();
  glUniform3f(u.fogParams, fog.x, fog.y, fog.z);
  const Color& fc = RenderSettings::fogColor;
  glUniform3f(u.fogColor, fc.r, fc.g, fc.b);
}

// Works out the three fog numbers the fragment shader applies. Without fog, (1, 0, 0) keeps the
// surface colour whole. Any mode other than Linear is treated as exponential, where 1.4427 is 1 /
// ln 2: density 0.02 at distance 50 leaves 2^-1.4427, about 0.37, which is e^-1.
glm::vec3 GLRenderer::FogParams() {
  if (!RenderSettings::fog) return glm::vec3(1, 0, 0);
  if (RenderSettings::fogMode == FogMode::Linear) {
    // Fog from 20 to 100 has a span of 80, so a = 1.25 and b = 0.0125: at 20 all the colour is
    // kept, at 60 half, at 100 none. The lower bound avoids dividing by zero when start and end
    // meet.
    float span = std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 1e-4f);
    return glm::vec3(RenderSettings::fogEndDistance / span, 1 / span, 0);
  }
  // e^(-density d) as a power of two.
  return glm::vec3(1, 0, std::max(RenderSettings::fogDensity, 0.0f) * 1.44269504f);
}

void GLRenderer::SetMaterial(const SurfaceUniforms& u, const Material& mat) {
  glUniform4f(u.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
  glUniform1i(u.lit, mat.lit ? 1 : 0);
}

// Draws the meshes DrawCamera passed over, one call each, with a matrix for every bone. There is
// no view test: the box from Upload holds the vertices before the bones move them, so it cannot
// tell where the posed mesh is.
void GLRenderer::RenderSkinned(Camera& camera, const glm::mat4& viewProj) {
  glUseProgram(skinnedProgram_);
  SetLights(skin_.surface);
  glUniformMatrix4fv(skin_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  for (MeshRenderer* mr : MeshRenderer::allRenderers()) {
    if (!mr->skinned()) continue;
    GameObject* go = mr->gameObject();
    if (!camera.Sees(go->layer())) continue;
    MeshFilter* mf = go->GetComponent<MeshFilter>();
    if (!mf || !mf->mesh) continue;
    GpuMesh* g = Upload(*mf->mesh);
    if (!g) continue;
    auto* sk = static_cast<SkinnedMeshRenderer*>(mr);
    // Bones past the palette's size are dropped. Upload holds vertex bone numbers to the same
    // limit, and boneMatrices_ must have room for it.
    size_t n = std::min(sk->bones.size(), static_cast<size_t>(SkinnedMeshRenderer::kMaxBones));
    for (size_t i = 0; i < n; ++i) {
      Transform* bone = sk->bones[i].get();
      // A missing bone falls back to the object's own transform, so its vertices follow the object
      // instead of dropping to the world's origin.
      glm::mat4 world = bone ? ModelMatrix(bone) : ModelMatrix(sk->transform());
      if (i < sk->bindPoses.size()) {
        const auto& b = sk->bindPoses[i];
        Quaternion q = b.rotation;
        // The bind matrix places the bone in the mesh at rest; its inverse takes a vertex into the
        // bone's space. Bound at (0, 2, 0), a vertex at (0, 3, 0) becomes (0, 1, 0), and with the
        // bone now at (5, 2, 0), unturned, it lands at (5, 3, 0). The glm quaternion takes w
        // first.
        glm::mat4 bind = glm::translate(glm::mat4(1), glm::vec3(b.position.x, b.position.y, b.position.z)) *
                         glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
        world = world * glm::inverse(bind);
      }
      boneMatrices_[i] = world;
    }
    glUniformMatrix4fv(skin_.bones, static_cast<GLsizei>(n), GL_FALSE, glm::value_ptr(boneMatrices_[0]));
    const Material& mat = mr->drawnMaterial();
    GLuint tex = mat.mainTexture ? TextureOf(*mat.mainTexture) : whiteTexture_;
    glBindTexture(GL_TEXTURE_2D, tex);
    SetMaterial(skin_.surface, mat);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    triangles_ += g->indexCount / 3;
    ++drawCalls_;
  }
}

// Gathers the particles of all visible systems into one buffer and draws them in a single call.
// They are blended in list order, without sorting by distance.
void GLRenderer::RenderParticles(Camera& camera, const glm::mat4& viewProj) {
  particleVertices_.clear();
  Transform* eye = camera.transform();
  // Spanning each quad with the camera's own right and up axes is what turns it to face the
  // camera.
  Vector3 right = eye->right(), up = eye->up();
  for (ParticleSystem* ps : ParticleSystem::allSystems()) {
    if (!camera.Sees(ps->gameObject()->layer())) continue;
    for (const Particle& p : ps->particles()) {
      // The share of its life a particle has used. A lifetime of 0 counts as used up, which avoids
      // the division and fades the particle out entirely.
      float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
      // Size runs in a straight line from full at birth to sizeOverLifetime times full at the end.
      // With size 2, a factor of 0.5 and half the life gone, the half width is 0.5 * 2 * 0.75 =
      // 0.75.
      float half = 0.5f * p.size * (1 + (ps->sizeOverLifetime - 1) * life);
      float alpha = p.color.a * (1 - life);
      Vector3 c = ps->WorldPosition(p);
      Vector3 r = right * half, u = up * half;
      const Vector3 corners[4] = {c - r - u, c - r + u, c + r + u, c + r - u};
      const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      for (int k = 0; k < 4; ++k)
        particleVertices_.insert(particleVertices_.end(), {corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1],
                                                            p.color.r, p.color.g, p.color.b, alpha});
    }
  }
  // Four corners of nine floats make 36 floats a quad.
  size_t quads = particleVertices_.size() / 36;
  if (quads == 0) return;
  glUseProgram(particleProgram_);
  glUniformMatrix4fv(particleViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  // Leaves the vertex buffer bound, which the upload on the next line depends on.
  BindQuadBuffers(quads);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)),
               particleVertices_.data(), GL_STREAM_DRAW);
  // Seen through, never hiding what lies behind them: no depth writes, no culling.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
  // Put back for the passes that follow; a later depth clear would have no effect with writes off.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Binds the quad buffers shared by particles and sprites and makes sure the index pattern reaches
// far enough. The caller then uploads its own vertices, which replace those of the pass before.
void GLRenderer::BindQuadBuffers(size_t quads) {
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  if (quads <= particleQuadCapacity_) return;
  // At least doubles, so a slowly rising count does not rebuild the indices every frame: from 100,
  // a need of 120 gives 200 and a need of 500 gives 500.
  particleQuadCapacity_ = std::max(quads, particleQuadCapacity_ * 2);
  QuadIndices(particleIndices_, particleQuadCapacity_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleIndices_.size() * sizeof(uint32_t)),
               particleIndices_.data(), GL_STATIC_DRAW);
}

// Draws sprites, then world texts, from one vertex buffer. Sprite quads come first and glyph quads
// after them, and the index offsets in the draws below depend on that order. The depth test stays
// on, so nearer meshes still hide them.
void GLRenderer::RenderSprites(Camera& camera, const glm::mat4& viewProj) {
  sprites_.clear();
  for (SpriteRenderer* sr : SpriteRenderer::allRenderers())
    if (camera.Sees(sr->gameObject()->layer())) sprites_.push_back(sr);
  // Lowest sorting order first; an insertion sort keeps enable order among equals.
  for (size_t i = 1; i < sprites_.size(); ++i)
    for (size_t j = i; j > 0 && sprites_[j]->sortingOrder < sprites_[j - 1]->sortingOrder; --j)
      std::swap(sprites_[j], sprites_[j - 1]);
  spriteVertices_.clear();
  auto push = [this](const Vector3& p, float u, float v, const Color& c) {
    spriteVertices_.insert(spriteVertices_.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
  };
  for (SpriteRenderer* sr : sprites_) {
    const Transform* t = sr->transform();
    float hx = sr->size.x * 0.5f, hy = sr->size.y * 0.5f;
    const Vector3 corners[4] = {t->TransformPoint({-hx, -hy, 0}), t->TransformPoint({-hx, hy, 0}),
                                t->TransformPoint({hx, hy, 0}), t->TransformPoint({hx, -hy, 0})};
    const Sprite* sp = sr->sprite.get();
    // Without a sprite the quad takes the whole uv range and, further down, the white texture, so
    // it shows as a plain rectangle in the renderer's colour.
    Rect uv = sp ? sp->uvRect() : Rect{0, 0, 1, 1};
    const float uvs[4][2] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    for (int k = 0; k < 4; ++k) push(corners[k], uvs[k][0], uvs[k][1], sr->color);
  }
  // Then the texts' glyphs, all from the font's one atlas.
  Font* font = Font::Default();
  // Counts the quads really pushed, since glyphs without a shape add none; the buffer size and the
  // text draw rely on it matching the vertices.
  size_t glyphs = 0;
  for (TextMesh* tm : TextMesh::allTexts()) {
    if (!font || tm->text.empty() || !camera.Sees(tm->gameObject()->layer())) continue;
    const Transform* t = tm->transform();
    const std::string& text = tm->text;
    float size = tm->fontSize, k = tm->characterSize, lineHeight = size * tm->lineSpacing;
    // The block of lines is centred on the object's origin. Two lines of height 20 make 40, so the
    // top is at +20, and the first baseline lies below it by the font's share of the size.
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    float baseline = (lines * lineHeight) * 0.5f - size * font->baselineShare();
    GlyphQuad q;
    float advance = 0;
    // The <= gives a text ending in a line break its empty last line, matching the count above.
    // For "a\n" the starts are 0 and 2, and then 3 ends the loop.
    for (size_t begin = 0; begin <= text.size();) {
      size_t end = text.find('\n', begin);
      if (end == std::string::npos) end = text.size();
      // A first pass adds up the advances, so each line can start half its width left of the
      // centre. NextCodePoint moves i on by itself, hence the loops have no step.
      float width = 0;
      for (size_t i = begin; i < end;) {
        font->Glyph(Font::NextCodePoint(text, i), size, 0, 0, q, advance);
        width += advance;
      }
      float pen = -width * 0.5f;
      for (size_t i = begin; i < end;) {
        // A glyph without width, such as a space, gets no quad, but the pen still moves on by its
        // advance.
        if (font->Glyph(Font::NextCodePoint(text, i), size, pen, baseline, q, advance) && q.x1 > q.x0) {
          push(t->TransformPoint({q.x0 * k, q.y0 * k, 0}), q.u0, q.v0, tm->color);
          push(t->TransformPoint({q.x0 * k, q.y1 * k, 0}), q.u0, q.v1, tm->color);
          push(t->TransformPoint({q.x1 * k, q.y1 * k, 0}), q.u1, q.v1, tm->color);
          push(t->TransformPoint({q.x1 * k, q.y0 * k, 0}), q.u1, q.v0, tm->color);
          ++glyphs;
        }
        pen += advance;
      }
      // The y axis points up, so the next line lies lower.
      baseline -= lineHeight;
      begin = end + 1;
    }
  }
  if (sprites_.empty() && glyphs == 0) return;
  glUseProgram(spriteProgram_);
  glUniformMatrix4fv(spriteViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1i(spriteTex_, 0);
  BindQuadBuffers(sprites_.size() + glyphs);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVertices_.size() * sizeof(float)),
               spriteVertices_.data(), GL_STREAM_DRAW);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // One call for each sprite, as each may have its own texture; the calls keep the sorted order,
  // which decides what covers what.
  for (size_t i = 0; i < sprites_.size(); ++i) {
    const Sprite* sp = sprites_[i]->sprite.get();
    const Texture2D* tex = sp ? sp->texture().get() : nullptr;
    glBindTexture(GL_TEXTURE_2D, tex ? TextureOf(*tex) : whiteTexture_);
    // Six indices a quad, in bytes: sprite 3 starts at index 18, byte 72.
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, reinterpret_cast<void*>(i * 6 * sizeof(uint32_t)));
    ++drawCalls_;
  }
  if (glyphs > 0) {
    // Fetched after the layout above has asked for its glyphs, so the atlas is taken as those
    // calls left it.
    glBindTexture(GL_TEXTURE_2D, TextureOf(*font->atlas()));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(glyphs * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(sprites_.size() * 6 * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Draws the screen batch over the finished window in the order of its list, so later draws cover
// earlier ones. It sets the state it needs itself, since the cameras leave depth test and culling
// on.
void GLRenderer::RenderScreenBatch() {
  const ScreenBatch& batch = screenBatch_;
  if (batch.draws().empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::width(), Screen::height());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(overlayProgram_);
  glUniform2f(overlay_.screen, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  glUniform1i(overlay_.tex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  // Every quad is two triangles over its four corners; the index pattern is
  // the same for all frames and only grows.
  size_t quads = static_cast<size_t>(batch.quadCount());
  // Uploads go to the index buffer recorded in the overlay's vertex array, which must therefore be
  // bound by now.
  if (quads > overlayQuadCapacity_) {
    overlayQuadCapacity_ = std::max(quads, overlayQuadCapacity_ * 2);
    QuadIndices(quadIndices_, overlayQuadCapacity_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices_.size() * sizeof(uint32_t)),
                 quadIndices_.data(), GL_STATIC_DRAW);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(ScreenVertex)),
               batch.vertices().data(), GL_STREAM_DRAW);
  // These two mirror the GL state, so it is changed only where neighbouring draws differ. They
  // hold only if the scissor is off and normal blending is set at this point.
  bool scissor = false;
  bool additive = false;
  for (const ScreenDraw& d : batch.draws()) {
    if (d.vertexCount == 0) continue;
    // Additive draws add their colour, weighted by alpha, to what is there; the others replace a
    // share of it.
    if (d.additive != additive) {
      additive = d.additive;
      glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    if (d.clipped) {
      // An empty clip shows nothing. Skipping before the scissor is touched keeps the flag in step
      // with GL.
      if (d.clip.width <= 0 || d.clip.height <= 0) continue;
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
      glScissor(d.clip.x, d.clip.y, d.clip.width, d.clip.height);
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }
    // A render texture goes before an ordinary texture, and white stands in when there is neither.
    GLuint tex = d.renderTexture ? TargetOf(*d.renderTexture).color : d.texture ? TextureOf(*d.texture) : whiteTexture_;
    glBindTexture(GL_TEXTURE_2D, tex);
    // Vertices come in fours and indices in sixes. A draw of 4 vertices from vertex 8 is the third
    // quad: 6 indices from index 12, byte 48.
    GLsizei indices = static_cast<GLsizei>(d.vertexCount / 4 * 6);
    auto offset = static_cast<uintptr_t>(d.firstVertex / 4 * 6 * sizeof(uint32_t));
    glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
    ++drawCalls_;
  }
  if (scissor) glDisable(GL_SCISSOR_TEST);
  if (additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Copies a rectangle of the active render texture, or of the window when none is active, into the
// pixels of dest. Parts outside the source or past the far edges of dest are cut off; false means
// nothing was left and dest is unchanged.
bool GLRenderer::ReadPixels(const Rect& source, Texture2D& dest, int destX, int destY) {
  RenderTexture* rt = RenderTexture::active;
  int tw = rt ? rt->width() : Screen::width(), th = rt ? rt->height() : Screen::height();
  // Clamped before the conversion: a float beyond int's range does not convert.
  auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
  int sx = px(source.x), sy = px(source.y);
  // A source x of -10 gives x0 = 0, and the destination moves right by x0 - sx = 10, so the
  // visible pixels keep their place.
  int x0 = std::max(0, sx), y0 = std::max(0, sy);
  int x1 = std::min(tw, px(source.xMax())), y1 = std::min(th, px(source.yMax()));
  // A source starting outside the target: its visible part lands where it
  // would have in the destination.
  destX += x0 - sx;
  destY += y0 - sy;
  // Keep within the destination too.
  x1 = std::min(x1, x0 + dest.width() - destX);
  // With 64 rows in dest and destY at 10, at most 54 rows are taken. A destination still negative
  // after the shift is refused, not cropped.
  y1 = std::min(y1, y0 + dest.height() - destY);
  if (destX < 0 || destY < 0 || x1 <= x0 || y1 <= y0) return false;
  int w = x1 - x0, h = y1 - y0;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, rt ? TargetOf(*rt).fbo : 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Widened before multiplying, so the size of a large picture is not worked out in int.
  readBuffer_.resize(static_cast<size_t>(w) * h * 4);
  glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, readBuffer_.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Rows are copied in the order GL gives them, lowest first, with no flip. Only the pixels in
  // memory change here; UploadTexture sends them to the GPU once the texture's version has moved
  // on.
  auto& pixels = dest.rawData();
  for (int row = 0; row < h; ++row)
    std::copy_n(&readBuffer_[static_cast<size_t>(row) * w * 4], static_cast<size_t>(w) * 4,
                &pixels[(static_cast<size_t>(destY + row) * dest.width() + destX) * 4]);
  return true;
}

}  // namespace engine
