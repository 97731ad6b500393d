// The OpenGL side of the camera effects (FastBloom, BlurEffect): a camera
// with an effect on draws into an off-screen picture of its viewport's size,
// which is then laid onto the camera's target with the effects applied. The
// pictures are kept per camera and size, so a warm frame allocates nothing.
// Where the frame buffers cannot be made, the effect is "not available"
// (logged once) and the camera draws plainly.
#pragma once
#include <epoxy/gl.h>

#include <unordered_map>

namespace engine {

class Camera;
class FastBloom;
class BlurEffect;

class GLPostProcess {
 public:
  struct Effects {
    const FastBloom* bloom = nullptr;
    const BlurEffect* blur = nullptr;
    bool any() const { return bloom || blur; }
  };

  GLPostProcess();
  ~GLPostProcess();
  GLPostProcess(const GLPostProcess&) = delete;
  GLPostProcess& operator=(const GLPostProcess&) = delete;

  // The enabled effects on the camera's object.
  static Effects EffectsOf(const Camera& camera);
  // Binds the camera's off-screen picture of w x h; false when it cannot be had.
  bool Begin(const Camera& camera, int w, int h);
  // Lays the picture onto targetFbo at (x, y, w, h) with the effects; returns the passes drawn.
  int End(const Camera& camera, const Effects& effects, GLuint targetFbo, GLint x, GLint y, GLsizei w, GLsizei h);
  // Frees the pictures of cameras that drew no effect for a while (gone, or
  // their effects switched off); called once a frame with the frame count.
  void Sweep(int frame);

 private:
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
  };
  struct CameraTargets {
    Target scene, bloomA, bloomB, history, result;
    bool historyValid = false;
    int lastFrame = 0;
  };
  static bool Make(Target& t, int w, int h, bool withDepth);
  static void Free(Target& t);
  static void Free(CameraTargets& c);
  static void Pass(const Target* into, GLint x, GLint y, GLsizei w, GLsizei h);

  GLuint vao_ = 0;
  GLuint brightProgram_ = 0, blurProgram_ = 0;
  struct {
    GLint tex, texel, threshold;
  } bright_{};
  struct {
    GLint tex, texel;
  } blur_{};
  struct Composite {
    GLuint program = 0;
    GLint scene = -1, bloom = -1, history = -1, bloomIntensity = -1, blurAmount = -1, origin = -1;
  };
  // The last pass, without the history and with it (for the blur effect).
  Composite composite_[2];
  std::unordered_map<int, CameraTargets> cameras_;
  bool reportedUnavailable_ = false;
  int frame_ = 0;
};

}  // namespace engine
