/*
 * Counts scaled time from Show until waitTime, then runs the stored callback once and closes the
 * popup if its kind asks for that.
 */
#include "services/AdBreakPopupBase.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

void AdBreakPopupBase::Show(Action action) {
  actionShowAds = std::move(action);
  gameObject()->SetActive(true);
  engine::Time::set_timeScale(1);
  timer = 0;
  isCoolDownShowAds = true;
}

void AdBreakPopupBase::Close() { Deactivate(); }

void AdBreakPopupBase::Deactivate() { gameObject()->SetActive(false); }

void AdBreakPopupBase::Update() {
  if (!isCoolDownShowAds) return;
  timer += engine::Time::deltaTime();
  if (timer < waitTime()) return;
  isCoolDownShowAds = false;
  // Moved out first, so a Show made inside the callback can store its new action without losing
  // it.
  Action action = std::move(actionShowAds);
  actionShowAds = nullptr;
  if (action) action();
  if (closesAfterCallback() && !destroyed()) Close();
}
