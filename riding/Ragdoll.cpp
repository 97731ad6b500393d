/*
 * Switches a rider's ragdoll between a passive state and one thrown by a crash, and dresses it
 * like the rider. Init comes first: it gathers the parts and mends their authored numbers, and
 * SetRagdoll then works on the colliders it gathered. Switching on takes the pose, makes the
 * colliders solid, frees the main body and pushes it. The suit and helmet are set independently of
 * that switch.
 */
#include "riding/Ragdoll.h"

#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

#include "core/AuthoredNumber.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"

REGISTER_COMPONENT(Ragdoll);

using engine::Transform;

void Ragdoll::Init() {
  // Emptied first so that a repeated Init lists no part twice.
  rigidbodies.clear();
  colliders.clear();
  characterJoints.clear();
  std::vector<engine::Rigidbody*> bodies;
  std::vector<engine::Collider*> shapes;
  std::vector<engine::CharacterJoint*> joints;
  gameObject()->GetComponentsInChildren(bodies);
  gameObject()->GetComponentsInChildren(shapes);
  gameObject()->GetComponentsInChildren(joints);
  for (auto* b : bodies) rigidbodies.emplace_back(b);
  for (auto* c : shapes) colliders.emplace_back(c);
  for (auto* j : joints) characterJoints.emplace_back(j);
  CheckAuthoredNumbers();
}

void Ragdoll::CheckAuthoredNumbers() {
  using AuthoredNumber::Sane;
  const std::string owner = "ragdoll \"" + gameObject()->name() + "\"";
  // A body of no mass divides the joints' impulses by zero; a limit that is
  // not a number leaves the joint solver nothing to solve.
  for (auto& ref : rigidbodies)
    if (engine::Rigidbody* b = ref.get()) {
      const std::string part = b->gameObject()->name() + ": ";
      // The arguments after the value are the lowest and highest accepted, then the replacement: a
      // mass of 0 lies below 0.1 and becomes 2.5.
      Sane(b->mass, 0.1f, 1000.0f, 2.5f, owner, part + "mass");
      Sane(b->drag, 0.0f, 100.0f, 0.05f, owner, part + "drag");
      Sane(b->angularDrag, 0.0f, 100.0f, 0.5f, owner, part + "angularDrag");
    }
  for (auto& ref : characterJoints)
    if (engine::CharacterJoint* j = ref.get()) {
      const std::string part = j->gameObject()->name() + ": ";
      Sane(j->lowTwistLimit, -180.0f, 180.0f, -20.0f, owner, part + "lowTwistLimit");
      Sane(j->highTwistLimit, -180.0f, 180.0f, 70.0f, owner, part + "highTwistLimit");
      Sane(j->swing1Limit, 0.0f, 180.0f, 40.0f, owner, part + "swing1Limit");
      Sane(j->swing2Limit, 0.0f, 180.0f, 40.0f, owner, part + "swing2Limit");
    }
}

void Ragdoll::SetRagdoll(bool enabled, engine::GameObject* CharacterCopyPosition,
                         const engine::Vector3& relativeVelocity) {
  // The pose is taken while the body has not yet been freed, so the fall starts from the rider's
  // posture. Without a source the ragdoll keeps its own.
  if (enabled) CopyInitialPositions(CharacterCopyPosition);
  for (auto& c : colliders)
    if (engine::Collider* col = c.get()) col->isTrigger = !enabled;
  engine::Rigidbody* body = rb.get();
  // Without a main body the colliders have still been switched, but nothing is pushed.
  if (!body) return;
  body->isKinematic = !enabled;
  if (!enabled) {
    body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousSpeculative;
    return;
  }
  body->mass = RAGDOLL_MASS;
  body->solverIterations = RAGDOLL_SOLVER_ITERATIONS;
  // The force acts over one physics step: on a body this light the full
  // force would throw it many times faster than the crash was. The push
  // gives at most the collision's relative velocity.
  float step = engine::Time::fixedDeltaTime();
  // At a step of 0.02 s the factor is 5 / 0.02 = 250, well under 15000. A relative velocity of 20
  // m/s then gives 5000 N, and 5000 * 0.02 / 5 is 20 m/s again. A step of zero skips the division.
  float force = step > 0 ? std::fmin(RAGDOLL_FORCE, RAGDOLL_MASS / step) : RAGDOLL_FORCE;
  body->AddForce(relativeVelocity * force);
}

void Ragdoll::CopyInitialPositions(engine::GameObject* CharacterCopyPosition) {
  if (!CharacterCopyPosition) return;
  // Later transforms of a shared name overwrite earlier ones: the last wins.
  std::unordered_map<std::string, Transform*> source;
  std::function<void(Transform*)> collect = [&](Transform* t) {
    source[t->gameObject()->name()] = t;
    for (int i = 0; i < t->childCount(); ++i) collect(t->GetChild(i));
  };
  collect(CharacterCopyPosition->transform());
  std::function<void(Transform*)> copy = [&](Transform* t) {
    auto it = source.find(t->gameObject()->name());
    // Bones without a namesake keep their own pose, and scale is not copied for any bone.
    if (it != source.end()) {
      t->set_localPosition(it->second->localPosition());
      t->set_localRotation(it->second->localRotation());
    }
    for (int i = 0; i < t->childCount(); ++i) copy(t->GetChild(i));
  };
  // The root takes part too: if its name occurs in the source, its local position and rotation are
  // overwritten as well.
  copy(transform());
}

void Ragdoll::SetSuitToRider(engine::GameObject* riderSuit) {
  auto* to = suit ? suit->GetComponent<engine::MeshRenderer>() : nullptr;
  auto* from = riderSuit ? riderSuit->GetComponent<engine::MeshRenderer>() : nullptr;
  if (to && from) {
    to->sharedMaterial = from->sharedMaterial;
    to->runtimeMaterial = from->runtimeMaterial;
    // Only a suit without a shared material passes on its plain material.
    if (!from->sharedMaterial) to->material = from->material;
  }
}

void Ragdoll::SetHelmetToRider(engine::GameObject* riderHelmet) {
  // The old copy is destroyed at once, before the new one is mounted, so two helmets never share
  // the mount. A null helmet leaves the worn one in place.
  if (helmet && riderHelmet && helmetSource_.get() != riderHelmet) {
    engine::DestroyImmediate(helmet.get());
    helmet = nullptr;
  }
  if (!helmet && riderHelmet && helmetPosition) {
    helmet = engine::Instantiate(static_cast<const engine::Object*>(riderHelmet), helmetPosition.get());
    helmetSource_ = riderHelmet;
  }
  // Runs on every call, also for a helmet that was kept, so one that has shifted is seated on its
  // mount again.
  if (engine::GameObject* h = helmet.get()) {
    h->transform()->set_localPosition(engine::Vector3::zero());
    h->transform()->set_localRotation(engine::Quaternion::identity());
    h->transform()->set_localScale(engine::Vector3::one());
  }
}

void Ragdoll::AddForceRagdol(const engine::Vector3& /*direction*/) { transform()->SetParent(nullptr, true); }
