#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() : object_(std::make_unique<btCollisionObject>()) { object_->setUserPointer(this); }

Collider::~Collider() { PhysicsWorld::Get().Remove(this); }

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }

void Collider::OnDisable() { PhysicsWorld::Get().Remove(this); }

Bounds Collider::bounds() {
  if (slot_ >= 0) PhysicsWorld::Get().SyncCollider(*this, true);
  if (!inBullet_) return Bounds(gameObject() ? transform()->position() : Vector3::zero(), Vector3::zero());
  btVector3 lo, hi;
  shape_->getAabb(object_->getWorldTransform(), lo, hi);
  Vector3 min(lo.x(), lo.y(), lo.z()), max(hi.x(), hi.y(), hi.z());
  return Bounds((min + max) * 0.5f, max - min);
}

}  // namespace engine
