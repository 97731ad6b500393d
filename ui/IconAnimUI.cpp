/*
 * Adds up scaled frame time and restarts the named animation through PlayAnim once the delay is
 * reached, dropping any overshoot.
 */
#include "ui/IconAnimUI.h"

#include "engine/core/Time.h"

REGISTER_COMPONENT(IconAnimUI);

// Starting at the full delay makes the first Update pass the threshold at once.
void IconAnimUI::Awake() { timerAnim = timeDelayAnim; }

void IconAnimUI::Update() {
  timerAnim += engine::Time::deltaTime();
  if (timerAnim >= timeDelayAnim) {
    PlayAnim(nameAnim, false, nullptr);
    timerAnim = 0;
  }
}

void IconAnimUI::PlayAnim(const std::string& name, bool isLoop, std::function<void()> actionDone) {
  engine::SkeletonGraphic* g = body.get();
  if (!g || !g->skeletonDataAsset) return;
  g->Initialize(false);
  if (!g->IsValid()) return;
  g->AnimationState()->ClearTracks();
  engine::TrackEntry* e = g->AnimationState()->SetAnimation(0, name, isLoop);
  if (e && actionDone) e->Complete = [actionDone](engine::TrackEntry&) { actionDone(); };
}
