// The crash ragdoll of a rider: bodies, colliders and joints on bones named
// like the rider model's, a suit and a helmet mount. Switched on, it takes
// the rider's pose and is thrown by the collision; switched off, its
// colliders are triggers and its main body kinematic.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

class Ragdoll : public engine::Component {
 public:
  static constexpr float RAGDOLL_MASS = 5;
  static constexpr int RAGDOLL_SOLVER_ITERATIONS = 4;
  static constexpr float RAGDOLL_FORCE = 15000;

  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::GameObject> suit;
  engine::Ref<engine::Transform> helmetPosition;
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
  std::vector<engine::Ref<engine::Collider>> colliders;
  std::vector<engine::Ref<engine::CharacterJoint>> characterJoints;
  engine::Ref<engine::GameObject> helmet;

  template <class F>
  static void Declare(F& f) {
    f.field("rb", &Ragdoll::rb).field("suit", &Ragdoll::suit).field("helmetPosition", &Ragdoll::helmetPosition);
  }

  // Collects the active bodies, colliders and joints of the hierarchy and
  // refuses authored masses, drags and joint limits the solver cannot take.
  void Init();
  void CheckAuthoredNumbers();
  void SetRagdoll(bool enabled, engine::GameObject* CharacterCopyPosition, const engine::Vector3& relativeVelocity);
  // Copies local poses from the same-named transforms of another hierarchy.
  void CopyInitialPositions(engine::GameObject* CharacterCopyPosition);
  void SetSuitToRider(engine::GameObject* riderSuit);
  // Mounts a copy of the rider's helmet; the same helmet again keeps its
  // copy, another helmet replaces it, so the ragdoll never wears an old one.
  void SetHelmetToRider(engine::GameObject* riderHelmet);
  void AddForceRagdol(const engine::Vector3& direction);

 private:
  engine::Ref<engine::GameObject> helmetSource_;  // the helmet `helmet` was copied from
};
