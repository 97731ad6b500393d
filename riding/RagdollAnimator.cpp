/*
 * Picks the animation state of a crashed rider from the speed of the ragdoll's hips and a number
 * redrawn at intervals. Init binds the parts and starts the redrawing coroutine; until then Update
 * does nothing.
 */
#include "riding/RagdollAnimator.h"

#include "engine/core/Routine.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

REGISTER_COMPONENT(RagdollAnimator);

namespace {
engine::Routine Repeat(RagdollAnimator* self) {
  for (;;) {
    co_await engine::Seconds(RagdollAnimator::RANDOM_INTERVAL);
    self->GenRandomNum();
  }
}
}  // namespace

void RagdollAnimator::Init(engine::GameObject* riderRagdoll_) {
  // Returning here on a second call also keeps a second coroutine from starting.
  if (isInited || !riderRagdoll_) return;
  isInited = true;
  riderRagdoll = riderRagdoll_;
  // If the hips are not found, the body stays unset and Update plays nothing.
  if (engine::Transform* hips = riderRagdoll_->transform()->Find("Armature/Hips")) {
    rb = hips->gameObject()->GetComponent<engine::Rigidbody>();
    col = hips->gameObject()->GetComponent<engine::Collider>();
  }
  animator = gameObject()->GetComponent<engine::Animator>();
  if (engine::Rigidbody* body = rb.get()) body->maxAngularVelocity = MAX_ANGULAR_VELOCITY;
  GenRandomNum();
  StartCoroutine(Repeat(this));
}

void RagdollAnimator::GenRandomNum() { rand = engine::Random::Range(1, 5); }

void RagdollAnimator::Update() {
  if (!isInited) return;
  engine::Animator* a = animator.get();
  engine::Rigidbody* body = rb.get();
  if (!a || !body) return;
  // Speed is tested before the number, so slow hips rest whatever was drawn. Numbers 1 and 2 share
  // one motion.
  if (body->velocity().magnitude() < STILL_SPEED)
    a->Play("Still");
  else if (rand <= 2)
    a->Play("MotionProtect");
  else if (rand == 3)
    a->Play("MotionHighSpeed");
  else
    a->Play("MotionLowSpeed");
}
