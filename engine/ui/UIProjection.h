// The mapping between world space and screen pixels of one camera for a
// frame, worked out once: world points to pixels for drawing widgets, and
// rays through pixels for finding what a touch lands on.
#pragma once
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

struct UIProjection {
  glm::mat4 viewProj{1};
  glm::mat4 inverse{1};
  Rect pixels;

  UIProjection() = default;
  explicit UIProjection(const Camera& camera)
      : viewProj(camera.projectionMatrix() * camera.worldToCameraMatrix()),
        inverse(glm::inverse(viewProj)),
        pixels(camera.pixelRect()) {}

  // A point already multiplied by viewProj (clip space) to pixels.
  Vector2 ClipToScreen(const glm::vec4& clip) const {
    float w = clip.w != 0 ? clip.w : 1e-6f;
    return {pixels.x + (clip.x / w + 1) * 0.5f * pixels.width, pixels.y + (clip.y / w + 1) * 0.5f * pixels.height};
  }
  Vector2 WorldToScreen(const Vector3& p) const { return ClipToScreen(viewProj * glm::vec4(p.x, p.y, p.z, 1)); }
  // The world-space ray through a pixel, from the near to the far plane.
  void ScreenRay(const Vector2& screen, glm::vec3& origin, glm::vec3& direction) const {
    float nx = pixels.width > 0 ? (screen.x - pixels.x) / pixels.width * 2 - 1 : 0;
    float ny = pixels.height > 0 ? (screen.y - pixels.y) / pixels.height * 2 - 1 : 0;
    glm::vec4 a = inverse * glm::vec4(nx, ny, -1, 1), b = inverse * glm::vec4(nx, ny, 1, 1);
    origin = glm::vec3(a) / a.w;
    direction = glm::vec3(b) / b.w - origin;
  }

  // An object's local space to world space, from its transform chain.
  static glm::mat4 LocalToWorld(const Transform* t) { return t ? t->localToWorldMatrix() : glm::mat4(1); }
};

}  // namespace engine
