/*
 * Turns the camera's settings and its object's transform into matrices and into conversions
 * between world, viewport and pixel positions. The pixel viewport is the common base: it gives the
 * aspect ratio, which shapes the projection, and it places the results on the target. Enabling and
 * disabling a camera adds it to and removes it from a shared registry, which the camera lookups
 * read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

namespace engine {

REGISTER_COMPONENT(Camera);

const std::vector<Camera*>& Camera::allCameras() { return Registry::list(); }

void Camera::OnEnable() { Registry::Add(this); }
void Camera::OnDisable() { Registry::Remove(this); }

Camera* Camera::main() {
  for (Camera* c : Registry::list())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

int Camera::targetWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::targetHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

Rect Camera::pixelRect() const {
  float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
  // Both edges are clamped, not the width, so a viewport hanging over the target is cut: x 0.75
  // with width 0.5 on 1280 pixels starts at 960 and is 320 wide.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty viewport gets aspect 1, which avoids a division by zero here and in the projection.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic)
    return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, nearClipPlane,
                      farClipPlane);
  return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  Vector3 p = transform()->position();
  Quaternion q = transform()->rotation();
  glm::mat4 world = glm::translate(glm::mat4(1), glm::vec3(p.x, p.y, p.z)) * glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  // Mirror z: our cameras look along +z, OpenGL's along -z.
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  glm::vec4 view = worldToCameraMatrix() * glm::vec4(world.x, world.y, world.z, 1);
  glm::vec4 clip = projectionMatrix() * view;
  // In perspective w is 0 for a point in the plane through the eye, so a tiny value takes its
  // place to keep the division finite.
  float w = clip.w != 0 ? clip.w : 1e-6f;
  // Clip space runs from -1 to 1 and is mapped to 0 to 1. The view matrix mirrors z, so negating
  // it gives a positive distance in front of the camera.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

float Camera::PixelsAcross(const Vector3& center, float radius, int layer) const {
  if (!Sees(layer)) return 0;
  Rect r = pixelRect();
  if (r.width <= 0 || r.height <= 0) return 0;
  // In the camera's frame (z forward) the view is a box or a pyramid: the
  // sphere must reach inside every side of it.
  Vector3 local = transform()->InverseTransformPoint(center);
  if (local.z + radius < nearClipPlane || local.z - radius > farClipPlane) return 0;
  // In perspective this is the half height at distance 1, which also serves as the slope of the
  // top and bottom planes; in orthographic it is the half height at every distance.
  float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
  float halfW = halfH * (r.width / r.height);
  if (orthographic) {
    if (std::fabs(local.x) - radius > halfW || std::fabs(local.y) - radius > halfH) return 0;
    return 2 * radius / (2 * halfH) * r.height;
  }
  // A side plane through the eye at slope s: the sphere's centre lies at most
  // one radius outside it, measured square to the plane.
  auto outside = [&](float across, float slope) {
    // With slope 1, a centre 5 across and 3 deep lies (5 - 3) / sqrt(2), about 1.41, outside: a
    // radius of 1 misses the view and a radius of 2 reaches in.
    return (std::fabs(across) - slope * local.z) / std::sqrt(1 + slope * slope) > radius;
  };
  if (outside(local.x, halfW) || outside(local.y, halfH)) return 0;
  // A sphere can reach past the near plane with its centre before it or behind the eye; clamping
  // keeps such a depth from enlarging the result without limit or turning it negative. At 60
  // degrees and 720 pixels, radius 1 at depth 10 spans about 125 pixels.
  float depth = std::max(local.z, nearClipPlane);
  return 2 * radius / (2 * halfH * depth) * r.height;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  Rect r = pixelRect();
  // A viewport without width or height has no fraction to compute, so the point falls on the
  // camera's axis.
  float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
  float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
  float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * screen.z;
  float halfW = halfH * aspect();
  Vector3 local{(vx * 2 - 1) * halfW, (vy * 2 - 1) * halfH, screen.z};
  return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  Vector3 nearPoint = ScreenToWorldPoint(Vector3(screen.x, screen.y, nearClipPlane));
  if (orthographic) return Ray(nearPoint, transform()->forward());
  // A second point at the same pixel, one unit deeper, gives the direction of the perspective ray.
  // Orthographic rays all run parallel to forward and need only the first point.
  Vector3 farPoint = ScreenToWorldPoint(Vector3(screen.x, screen.y, nearClipPlane + 1));
  return Ray(nearPoint, farPoint - nearPoint);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

}  // namespace engine
