/*
 * Runs the show, time-out and hide cycle of a waiting box. Show activates the object and may start
 * the timer; the timer, HideQueue and direct callers all end in HideWaiting. That method
 * deactivates the box only when the show counter is 0, so overlapping users share one box.
 */
#include "ui/WaitingBoxBase.h"

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/BoxController.h"

using namespace engine;

void WaitingBoxBase::Show(bool useTimeout, const std::string& status, bool isShowCancelButton) {
  if (msgText) msgText->text = status;
  BoxController::Instance()->isLockEscape = true;
  gameObject()->SetActive(true);
  if (msgText) DOKill(msgText.get());
  ApplyLook();
  if (isShowCancelButton)
    ShowCancelButton();
  else
    HideCancelButton();
  if (useTimeout) TimeOut(DEFAULT_TIMEOUT);
}

void WaitingBoxBase::TimeOut(float time) {
  // Cancels the earlier timer, so at most one is pending.
  _waitDispose.Dispose();
  Ref<WaitingBoxBase> self(this);
  _waitDispose = Timer::Once(time, [self] {
    // The box may have been destroyed or hidden while the timer ran; then the action is skipped
    // too.
    if (!self || !self->gameObject()->activeSelf()) return;
    Debug::Log("TimeOut");
    self->HideWaiting(false);
    // Runs after the hide, so an action that shows the box again is not undone by it.
    if (self && self->action) self->action();
  });
}

void WaitingBoxBase::HideWaiting(bool isLockEscape) {
  _waitDispose.Dispose();
  if (_showQueue != 0) return;
  BoxController::Instance()->isLockEscape = isLockEscape;
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void WaitingBoxBase::HideQueue() {
  // A hide without a matching show leaves the count at 0.
  if (_showQueue <= 0) return;
  // With two users the first call leaves 1 and the box stays; the second reaches 0 and hides it.
  if (--_showQueue == 0) HideWaiting(false);
}

void WaitingBoxBase::ShowCancelButton() {
  Button* b = cancelButton.get();
  if (!b) return;
  b->interactable = true;
  b->gameObject()->SetActive(true);
  // Starts from zero so that the tween grows the button to full size.
  b->transform()->set_localScale(Vector3::zero());
  DOScale(b->transform(), 1, 0.25f);
}

void WaitingBoxBase::HideCancelButton() {
  Button* b = cancelButton.get();
  if (!b) return;
  b->interactable = false;
  DOScale(b->transform(), 0, 0.25f);
  b->gameObject()->SetActive(false);
}

void WaitingBoxBase::WireCancelButton() {
  if (!cancelButton) return;
  Ref<WaitingBoxBase> self(this);
  cancelButton->onClick.AddListener([self] {
    if (self && self->onClickCancel) self->onClickCancel();
  });
}

void WaitingBoxBase::OnDestroy() { _waitDispose.Dispose(); }

void WaitingBoxBase::ReportMissing(const char* templatePath) {
  Debug::LogError(std::string("Waiting box: the template \"") + templatePath + "\" holds no waiting box");
}
