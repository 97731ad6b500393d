// A view of the scene: perspective or orthographic projection, a viewport
// rectangle, a depth that orders cameras, clear flags and an optional target
// texture to render into instead of the screen.
#pragma once
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/LayerMask.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  Rect rect{0, 0, 1, 1};       // viewport as fractions of the target
  float depth = 0;             // lower depths draw first
  // Skybox clears like SolidColor: there is no sky to draw.
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
  int cullingMask = -1;  // layers drawn, one bit per layer
  // Whether the culling mask takes in objects of that layer (read modulo 32, as the layer bits are).
  bool Sees(int layer) const { return LayerMask(cullingMask).Contains(layer & 31); }
  std::shared_ptr<RenderTexture> targetTexture;

  template <class F>
  static void Declare(F& f) {
    f.field("fieldOfView", &Camera::fieldOfView);
    f.field("nearClipPlane", &Camera::nearClipPlane);
    f.field("farClipPlane", &Camera::farClipPlane);
    f.field("orthographic", &Camera::orthographic);
    f.field("orthographicSize", &Camera::orthographicSize);
    f.field("rect", &Camera::rect);
    f.field("depth", &Camera::depth);
    f.field("clearFlags", &Camera::clearFlags);
    f.field("backgroundColor", &Camera::backgroundColor);
    f.field("cullingMask", &Camera::cullingMask);
  }

  void OnEnable() override;
  void OnDisable() override;

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  // Size of what the camera renders into (its texture or the screen).
  int targetWidth() const;
  int targetHeight() const;
  // The viewport in pixels of the target.
  Rect pixelRect() const;
  float aspect() const;
  // Our frame is left-handed (z forward); these give OpenGL's right-handed clip space.
  glm::mat4 projectionMatrix() const;
  glm::mat4 worldToCameraMatrix() const;
  // Pixel position on the target (origin bottom-left) and distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The world point at a pixel of the target (origin bottom-left) and
  // `screen.z` units in front of the camera: the inverse of WorldToScreenPoint.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // The same as fractions of the viewport.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // How many pixels of the target a sphere spans (its diameter), or 0 when
  // no part of it can lie inside the view or the layer is not drawn.
  float PixelsAcross(const Vector3& center, float radius, int layer) const;
  // The ray from the near plane through a pixel of the target (origin
  // bottom-left), for picking what lies under a touch.
  Ray ScreenPointToRay(const Vector2& screen) const;

 private:
  using Registry = InstanceRegistry<Camera>;
};

}  // namespace engine
