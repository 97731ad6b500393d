// Camera helpers of the screens: copying a rectangle of the rendered screen
// into a new picture, and framing an object with an orthographic camera.
#pragma once
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

class CameraTool {
 public:
  enum class Format { ARGB32 = 0 };

  // A new picture of the screen rectangle (pixels from the bottom-left; a
  // width or height of 0 takes the screen's). Without a camera or without
  // alphaBackground every pixel is opaque; otherwise pixels of exactly the
  // camera's background colour become transparent black. Headless there is
  // nothing to read and the picture stays black.
  static std::shared_ptr<engine::Texture2D> Capture(const engine::Camera* camera, int left, int top, int width,
                                                    int height, bool alphaBackground,
                                                    Format format = Format::ARGB32, bool mipmap = true);
  // Frames the target's meshes with an orthographic camera (width and height
  // in pixels, 0 for the screen's).
  static void Pose(engine::Camera* camera, engine::GameObject* target, int width, int height, float nearClip,
                   float farClip);
};
