/*
 * Keeps a body's velocities and gathered forces whether or not it is in Bullet, and enters or
 * leaves PhysicsWorld as the component is enabled or disabled. While it is in Bullet, velocities
 * are read from there; forces only add up in pending sums for the next fixed step.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(Rigidbody);

Rigidbody::Rigidbody() = default;

// A body disabled earlier is removed a second time here, so RemoveBody must accept one that is
// already out.
Rigidbody::~Rigidbody() { PhysicsWorld::Get().RemoveBody(this); }

void Rigidbody::OnEnable() {
  Watch(transform());
  PhysicsWorld::Get().AddBody(this);
}

void Rigidbody::OnDisable() {
  PhysicsWorld::Get().RemoveBody(this);
  Unwatch();
}

void Rigidbody::OnTransformChanged() {
  // Its own pose written back by the step is no news.
  if (!PhysicsWorld::Get().writingBack(this)) PhysicsWorld::Get().MarkDirty(this);
}

Vector3 Rigidbody::velocity() const {
  if (!inBullet_) return velocity_;
  const btVector3& v = body_->getLinearVelocity();
  return {v.x(), v.y(), v.z()};
}

void Rigidbody::set_velocity(const Vector3& v) {
  // Stored even when Bullet has the body, as the getter falls back on it outside Bullet.
  velocity_ = v;
  if (body_) body_->setLinearVelocity(btVector3(v.x, v.y, v.z));
}

Vector3 Rigidbody::angularVelocity() const {
  if (!inBullet_) return angularVelocity_;
  const btVector3& w = body_->getAngularVelocity();
  return {w.x(), w.y(), w.z()};
}

void Rigidbody::set_angularVelocity(const Vector3& w) {
  angularVelocity_ = w;
  if (body_) body_->setAngularVelocity(btVector3(w.x, w.y, w.z));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      // Uses the mass at the time of the call; a later change of mass does not rescale it.
      pendingForce_ += force * mass;
      break;
    case ForceMode::Impulse:
      pendingImpulse_ += force;
      break;
    case ForceMode::VelocityChange:
      pendingImpulse_ += force * mass;
      break;
  }
}

}  // namespace engine
