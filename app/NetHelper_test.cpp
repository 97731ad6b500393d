// The login time-out: after five seconds the waiting box goes and the
// connection error box comes, not before.
#include "app/NetHelper.h"

#include <gtest/gtest.h>

#include "engine/ui/UIWidget.h"
#include "ui/ConfirmBox.h"
#include "ui/UITestKit.h"
#include "ui/WaitingBox.h"

namespace {

class NetHelperTest : public UITest {};

TEST_F(NetHelperTest, AfterTheTimeOutTheWaitingBoxGivesWayToTheConnectionError) {
  // The waiting box has to be up first, or finding it inactive at the end would prove nothing.
  WaitingBox::Setup()->ShowWaiting(60.0f);
  auto* host = (new engine::GameObject("Login"))->AddComponent<engine::UIWidget>();
  host->StartCoroutine(NetHelper::TimeOutLogin());
  auto confirmShown = [] { return ConfirmBox::instance && ConfirmBox::instance->activeSelf(); };
  // The limit of 10 lies well above the expected 5, so a late box shows up as a wrong time in the
  // next check.
  double took = StepUntil(confirmShown, 10);
  EXPECT_NEAR(took, NetHelper::LOGIN_TIME_OUT, 0.05);
  EXPECT_FALSE(WaitingBox::instance->gameObject()->activeSelf());
  // Stops the test here if no box came, since the lines below dereference the instance.
  ASSERT_TRUE(confirmShown());
  auto* box = ConfirmBox::instance->GetComponent<ConfirmBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->titleText->text, "Notification");
  EXPECT_EQ(box->messegerText->text, "Can't Connect to Server. Please connect try again");
}

}  // namespace
