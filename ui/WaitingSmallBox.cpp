/*
 * Shows the small box through the shared Show and TimeOut, counting queued users so that repeated
 * requests don't restart it.
 */
#include "ui/WaitingSmallBox.h"

using namespace engine;

REGISTER_COMPONENT(WaitingSmallBox);

WaitingSmallBox* WaitingSmallBox::Setup() { return SetupInstance(instance, "UI/Popups/WaitingBoxSmall"); }

void WaitingSmallBox::ShowWaiting(bool useTimeout, const std::string& status, bool isShowCancelButton) {
  Show(useTimeout, status, isShowCancelButton);
}

void WaitingSmallBox::ShowWaiting(float time) {
  action = nullptr;
  ShowWaiting(true, "", false);
  TimeOut(time);
}

void WaitingSmallBox::ShowWaiting(float time, Action act) {
  ShowWaiting(true, "", false);
  // Set before TimeOut, so the callback is in place when the timer fires.
  action = std::move(act);
  TimeOut(time);
}

void WaitingSmallBox::ShowQueue() {
  // The old count is tested: 0 shows the box, while 1 or more only adds a user.
  if (_showQueue++ == 0) ShowWaiting(false, "", false);
}

void WaitingSmallBox::UpdateTextStatus(const std::string& text) {
  if (instance && instance->msgText) instance->msgText->text = text;
}
