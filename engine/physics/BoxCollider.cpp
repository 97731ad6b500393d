#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine {

REGISTER_COMPONENT(BoxCollider);

bool BoxCollider::ShapeStale(const Vector3& scale) { return !(size.get() == builtSize_) || !(scale == builtScale_); }

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) {
  builtSize_ = size;
  builtScale_ = scale;
  const Vector3& size = builtSize_;
  btVector3 half(std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                 std::fabs(size.z * scale.z) * 0.5f);
  auto box = std::make_unique<btBoxShape>(half);
  // The margin lies inside the box; a flat box must have none to stay flat.
  float smallest = std::fmin(half.x(), std::fmin(half.y(), half.z()));
  box->setMargin(std::fmin(box->getMargin(), smallest));
  return box;
}

}  // namespace engine
