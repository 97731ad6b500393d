/*
 * Keeps a collider's place in the physics world in step with its component. Enabling adds it and
 * starts watching its transform; a move only marks it dirty, and the pose and shape are brought up
 * to date at a later sync.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::Collider() : object_(std::make_unique<btCollisionObject>()) {}

// Does nothing when OnDisable already took it out, as Remove returns early for a negative slot.
Collider::~Collider() { PhysicsWorld::Get().Remove(this); }

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void Collider::OnEnable() {
  Watch(transform());
  PhysicsWorld::Get().Add(this);
}

void Collider::OnDisable() {
  PhysicsWorld::Get().Remove(this);
  Unwatch();
}

void Collider::OnTransformChanged() { PhysicsWorld::Get().MarkDirty(this); }

Bounds Collider::bounds() {
  // The pose may be stale since the last move, so it is synced before it is read.
  if (slot_ >= 0) PhysicsWorld::Get().SyncCollider(*this);
  if (slot_ < 0 || !shape_) return Bounds(gameObject() ? transform()->position() : Vector3::zero(), Vector3::zero());
  // The signed scale mirrors the offset, though the shape is built with absolute scale: centre 1
  // at scale -2 lies at -2.
  Vector3 center = position_ + rotation_ * Vector3::Scale(scale_, localCenter());
  btTransform pose(btQuaternion(rotation_.x, rotation_.y, rotation_.z, rotation_.w),
                   btVector3(center.x, center.y, center.z));
  btVector3 lo, hi;
  shape_->getAabb(pose, lo, hi);
  Vector3 min(lo.x(), lo.y(), lo.z()), max(hi.x(), hi.y(), hi.z());
  return Bounds((min + max) * 0.5f, max - min);
}

}  // namespace engine
