/*
 * Waits out the login limit, then replaces the waiting box with an error box, skipping whichever
 * is absent.
 */
#include "app/NetHelper.h"

#include "ui/ConfirmBox.h"
#include "ui/WaitingBox.h"

engine::Routine NetHelper::TimeOutLogin() {
  co_await engine::Seconds(LOGIN_TIME_OUT);
  if (WaitingBox* box = WaitingBox::instance.get()) box->HideWaiting(false);
  if (ConfirmBox* confirm = ConfirmBox::Setup())
    confirm->AddMessageYes("Notification", "Can't Connect to Server. Please connect try again", nullptr);
}
