/*
 * Restarts the skeleton from its setup pose on each ShowCombo, then schedules HandleEnd even when
 * there is no valid animation to play.
 */
#include "ui/Effect.h"

#include "core/SimplePool.h"

REGISTER_COMPONENT(Effect);

void Effect::ShowCombo() {
  if (engine::SkeletonGraphic* g = anim.get()) {
    g->Initialize(false);
    if (g->IsValid()) {
      g->AnimationState()->ClearTracks();
      g->skeleton()->SetToSetupPose();
      g->AnimationState()->SetAnimation(0, "animation", false);
    }
  }
  Invoke("HandleEnd", LIFE_TIME);
}

void Effect::HandleEnd() { SimplePool::Despawn(gameObject()); }
