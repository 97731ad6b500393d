/*
 * Drives a list of staged items as one menu. A Changing call passes BeginStage, waits its delay in
 * a coroutine, and RunItems then starts the items' own changes and polls them until none is
 * changing. isShow is the state last applied and tagetShow the one last requested, so they differ
 * while a delay runs. The Set methods bypass the staging and switch the items at once.
 */
#include "ui/MenuAnimControl.h"

#include <algorithm>

namespace Vantry::UI::MenuAnim {

REGISTER_TYPE(MenuAnimControl, "MenuAnimControl");

void MenuAnimControl::Set_Show() {
  isShow = true;
  for (auto& e : items) e.Set_Show();
}

void MenuAnimControl::Set_Hide() {
  isShow = false;
  for (auto& e : items) e.Set_Hide();
}

bool MenuAnimControl::BeginStage(bool target) {
  if (isShow == target) return false;
  // One staged change at a time: a second request before the first one's
  // delay has passed would start the items twice and call back twice.
  if (staging_ && tagetShow == target) return false;
  tagetShow = target;
  staging_ = true;
  return true;
}

void MenuAnimControl::Changing_Show(float delay) { Changing_Show(delay, nullptr); }

void MenuAnimControl::Changing_Show(float delay, Action onComplete) {
  if (BeginStage(true)) StartCoroutine(Changing(true, delay, std::move(onComplete)));
}

void MenuAnimControl::Changing_Show(float delay, Action onStart, Action onComplete) {
  if (BeginStage(true)) StartCoroutine(Changing(true, delay, std::move(onStart), std::move(onComplete)));
}

void MenuAnimControl::Changing_Hide(float delay) { Changing_Hide(delay, nullptr); }

void MenuAnimControl::Changing_Hide(float delay, Action onComplete) {
  if (BeginStage(false)) StartCoroutine(Changing(false, delay, std::move(onComplete)));
}

engine::Routine MenuAnimControl::Wait(float seconds) {
  if (unScaleTime)
    co_await engine::RealSeconds(seconds);
  else
    co_await engine::Seconds(seconds);
}

engine::Routine MenuAnimControl::Changing(bool target, float delay, Action onComplete) {
  co_await Wait(delay);
  co_await RunItems(target, std::move(onComplete));
}

engine::Routine MenuAnimControl::Changing(bool target, float delay, Action onStart, Action onComplete) {
  // onStart runs 0.3 s before the items: a delay of 1 waits 0.7, then 0.3. A delay of 0.1 waits 0
  // first and so takes 0.3 in all. The inner max keeps the upper bound from falling below the
  // lower one, which clamp requires.
  co_await Wait(std::clamp(delay - 0.3f, 0.0f, std::max(delay, 0.0f)));
  if (onStart) onStart();
  co_await Wait(0.3f);
  co_await RunItems(target, std::move(onComplete));
}

engine::Routine MenuAnimControl::RunItems(bool target, Action onComplete) {
  staging_ = false;
  if (tagetShow != target) co_return;  // a newer request won
  isShow = target;
  for (size_t i = 0; i < items.size(); ++i) {
    MenuItemData& e = items[i];
    if (!e.item) continue;
    StartCoroutine(target ? e.Changing_Show(unScaleTime) : e.Changing_Hide(unScaleTime));
  }
  while (true) {
    // A change of isShow during the wait ends this routine without its callback, so onComplete
    // means the requested state was reached.
    if (isShow != target) co_return;
    bool changing = false;
    for (auto& e : items) changing = changing || e.IsChanging();
    if (!changing) break;
    co_await engine::EndOfFrame();
  }
  if (onComplete) onComplete();
}

void MenuAnimControl::RemoveItem(MenuItem* _item) {
  if (items.empty()) return;
  auto it = std::find_if(items.begin(), items.end(), [_item](const MenuItemData& e) { return e.item.get() == _item; });
  if (it != items.end()) items.erase(it);
}

void MenuAnimControl::AddItem(MenuItem* _item) {
  if (items.empty()) return;  // the first item of a control is always authored
  items.emplace_back(_item, 0.0f, 0.0f);
}

// A flag left set by a routine that never got to RunItems would make BeginStage refuse the same
// target after the next enabling.
void MenuAnimControl::OnDisable() { staging_ = false; }

}  // namespace Vantry::UI::MenuAnim
