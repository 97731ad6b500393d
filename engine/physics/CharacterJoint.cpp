/*
 * Works out where a joint sits on its own body and on the connected one, and keeps it in the
 * physics world while enabled. The first OnEnable takes this rest pose; later ones reuse it, so
 * enabling again after the bodies moved does not redefine it.
 */
#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(CharacterJoint);

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() { PhysicsWorld::Get().RemoveJoint(this); }

void CharacterJoint::OnEnable() {
  if (!restKnown_) TakeRestPose();
  PhysicsWorld::Get().AddJoint(this);
}

void CharacterJoint::TakeRestPose() {
  restKnown_ = true;
  Vector3 x = axis.normalized();
  if (x.sqrMagnitude() == 0) x = Vector3::right();
  Vector3 z = Vector3::Cross(x, swingAxis).normalized();
  // A swing axis parallel to x gives no cross product, so another helper is used: up, or forward
  // when x itself points nearly along y.
  if (z.sqrMagnitude() == 0) z = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::forward()).normalized();
  Vector3 y = Vector3::Cross(z, x);
  Transform* t = transform();
  framePosition_ = Vector3::Scale(t->lossyScale(), anchor);
  frameRotation_ = Quaternion::LookRotation(z, y);
  Vector3 worldPosition = t->position() + t->rotation() * framePosition_;
  Quaternion worldRotation = t->rotation() * frameRotation_;
  Rigidbody* other = connectedBody.get();
  connectedAtRest_ = other != nullptr;
  restConnected_ = other;
  if (other) {
    Transform* o = other->transform();
    // Expresses the joint's frame in the other body's space; without a body it stays in world
    // space.
    Quaternion inv = Quaternion::Inverse(o->rotation());
    connectedPosition_ = inv * (worldPosition - o->position());
    connectedRotation_ = inv * worldRotation;
  } else {
    connectedPosition_ = worldPosition;
    connectedRotation_ = worldRotation;
  }
}

void CharacterJoint::OnDisable() { PhysicsWorld::Get().RemoveJoint(this); }

}  // namespace engine
