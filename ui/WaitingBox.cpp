/*
 * Feeds every way of showing the full-size box into the shared Show, which calls back ApplyLook to
 * switch between the two child objects.
 */
#include "ui/WaitingBox.h"

using namespace engine;

REGISTER_COMPONENT(WaitingBox);

WaitingBox* WaitingBox::Setup() { return SetupInstance(instance, "UI/Popups/WaitingBox"); }

void WaitingBox::ShowWaiting(bool useTimeout, const std::string& status, bool isShowCancelButton, bool isMinimise) {
  // Must be stored before Show, because ApplyLook reads it during that call.
  _isMinimise = isMinimise;
  Show(useTimeout, status, isShowCancelButton);
}

void WaitingBox::ShowWaiting(float time) {
  action = nullptr;
  ShowWaiting(true, "", false, false);
  // Replaces the 40 s timer that Show has just started, so ShowWaiting(5) leaves one timer of 5 s.
  TimeOut(time);
}

void WaitingBox::ShowWaiting(float time, Action act, bool isMinimise) {
  ShowWaiting(true, "", false, isMinimise);
  action = std::move(act);
  TimeOut(time);
}

void WaitingBox::ForceHideWaiting(bool isLockEscape) {
  // Dropped to 0 first, since HideWaiting returns early while users are counted.
  _showQueue = 0;
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
  HideWaiting(isLockEscape);
}

void WaitingBox::ShowQueue() {
  ++_showQueue;
  ShowWaiting(false, "", false, false);
}

void WaitingBox::UpdateTextStatus(const std::string& text) {
  if (instance && instance->msgText) instance->msgText->text = text;
}

void WaitingBox::ApplyLook() {
  if (_isMinimise)
    ToMinimise();
  else
    ToMaximise();
}

void WaitingBox::ToMinimise() {
  if (minimise) minimise->SetActive(true);
  if (main) main->SetActive(false);
}

void WaitingBox::ToMaximise() {
  if (minimise) minimise->SetActive(false);
  if (main) main->SetActive(true);
}
