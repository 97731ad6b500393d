/*
 * Builds the Bullet sphere for a radius and scale and records both, so that ShapeStale reports a
 * change until BuildShape has run again.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine {

REGISTER_COMPONENT(SphereCollider);

bool SphereCollider::ShapeStale(const Vector3& scale) { return radius != builtRadius_ || !(scale == builtScale_); }

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) {
  builtRadius_ = radius;
  builtScale_ = scale;
  float largest = std::fmax(scale.x, std::fmax(scale.y, scale.z));
  // The sign of the radius is dropped: radius -2 at scale (1, 3, 2) gives a sphere of radius 6.
  return std::make_unique<btSphereShape>(std::fabs(radius) * largest);
}

}  // namespace engine
