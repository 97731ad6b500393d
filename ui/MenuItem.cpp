/*
 * Holds the steps that timed item changes share: choosing the clock, waiting out the delay and
 * closing the transition.
 */
#include "ui/MenuItem.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace Vantry::UI::MenuAnim {

float MenuItem::FrameTime(bool unScaleTime) {
  return unScaleTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

engine::Routine MenuItem::WaitDelay(engine::Ref<MenuItem> item, bool target, float delay, bool unScaleTime) {
  // A zero delay costs no frame. An item that flips to the other target, or is gone, ends the wait
  // early.
  while (item && item->IsShow() == target && delay > 0) {
    delay -= FrameTime(unScaleTime);
    co_await engine::EndOfFrame();
  }
}

void MenuItem::FinishChange(bool target) {
  isChanging = false;
  if (!target) SetObjectActive(false);
}

void MenuItem::SetObjectActive(bool active) {
  if (gameObject()->activeSelf() != active) gameObject()->SetActive(active);
}

}  // namespace Vantry::UI::MenuAnim
