// Protective motion states for a moving ragdoll: still when the hips rest,
// otherwise one of three motions chosen afresh every half second.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

class RagdollAnimator : public engine::Component {
 public:
  static constexpr float STILL_SPEED = 2;
  static constexpr float RANDOM_INTERVAL = 0.5f;
  static constexpr float MAX_ANGULAR_VELOCITY = 30;

  engine::Ref<engine::GameObject> riderRagdoll;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::Animator> animator;
  engine::RaycastHit hit;
  int rand = 1;
  bool isInited = false;

  template <class F>
  static void Declare(F& f) {
    f.field("riderRagdoll", &RagdollAnimator::riderRagdoll);
  }

  // Binds to a ragdoll once; later calls change nothing.
  void Init(engine::GameObject* riderRagdoll_);
  void GenRandomNum();
  void Update() override;
};
