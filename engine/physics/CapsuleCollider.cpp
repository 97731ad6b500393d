#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

REGISTER_COMPONENT(CapsuleCollider);

bool CapsuleCollider::ShapeStale(const Vector3& scale) {
  return radius != builtRadius_ || height != builtHeight_ || direction != builtDirection_ || !(scale == builtScale_);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) {
  builtRadius_ = radius;
  builtHeight_ = height;
  builtDirection_ = direction;
  builtScale_ = scale;
  // An axis outside 0..2 is taken as y, the default.
  int axis = direction >= 0 && direction <= 2 ? direction.get() : 1;
  float s[3] = {scale.x, scale.y, scale.z};
  float r = std::fabs(radius) * std::fmax(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  // Bullet's height is the straight part between the two round ends; a
  // capsule shorter than its width is a ball.
  float straight = std::max(0.0f, std::fabs(height) * s[axis] - 2 * r);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
  return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace engine
