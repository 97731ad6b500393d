// The lobby monitor's wear watch, its reminder bubbles and timers, its pause,
// and what it does only in the menus.
#include "menus/LobbyMonitor.h"

#include <gtest/gtest.h>

#include "app/GameSetting.h"
#include "race/RaceTestFixture.h"
#include "ui/UI_ProductPopup.h"

using namespace race_test;

namespace {

// Starts the root before each test and keeps the running monitor and the selected bike. The tests
// change the bike's mileages through Wear and read the monitor's flags after a Step, since the
// monitor looks at the wear only as frames pass.
class MonitorTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    StartRoot();
    monitor = LobbyMonitor::instance();
    bike = data().selectPurchaseMotorbike();
    ASSERT_TRUE(monitor && bike && bike->engineOilData && bike->tireData);
  }
  // The selected bike's parts at these condition ratios.
  void Wear(float oil, float tire) {
    // A condition ratio is turned back into distance since the last change: with a part life of
    // 1000, a ratio of 0.7 becomes 300. Rounding rather than cutting off keeps a float result just
    // under 300 from ending as 299.
    bike->mileageAfterEngineOilChange = static_cast<int>(std::lround((1 - oil) * bike->engineOilData->mileage));
    bike->mileageAfterTireChange = static_cast<int>(std::lround((1 - tire) * bike->tireData->mileage));
  }
  LobbyMonitor* monitor = nullptr;
  GameData::PurchaseMotorbike* bike = nullptr;
};

TEST_F(MonitorTest, RepairFlagsFollowTheInclusiveThresholdOfEachPart) {
  struct Case {
    float oil, tire;
    int repair;
  };
  // The oil adds 1 to repair and the tire adds 2, so both worn give 3. A ratio of exactly 0.7
  // counts as worn and 0.71 does not.
  for (const Case& c : {Case{0.7f, 0.71f, 1}, Case{0.71f, 0.7f, 2}, Case{0.2f, 0.1f, 3}, Case{1, 0.9f, 0}}) {
    SCOPED_TRACE(testing::Message() << c.oil << " " << c.tire);
    Wear(c.oil, c.tire);
    Step();
    EXPECT_EQ(monitor->repair, c.repair);
    EXPECT_EQ(monitor->isMotorbikeEngineOilRepair, (c.repair & 1) != 0);
    EXPECT_EQ(monitor->isMotorbikeTireRepair, (c.repair & 2) != 0);
  }
}

TEST_F(MonitorTest, BubblesStayWhileAPartIsWornAndCloseWhenBothRecover) {
  Wear(0.7f, 0.71f);
  Step();
  monitor->ShowRepairMessage(UI::root()->GetComponent<engine::Component>(), UI_Message::PointPosition::Bottom, 0.5f);
  Step();
  EXPECT_FALSE(monitor->isRepairMessagesClose());
  Wear(1, 1);
  Step();
  EXPECT_EQ(monitor->repair, 0);
  EXPECT_TRUE(monitor->isRepairMessagesClose());
  EXPECT_FALSE(monitor->isRepairMessageUserClose) << "closed by the monitor, not by the player";
}

TEST_F(MonitorTest, ClosedByThePlayerTheBubblesComeBackAfterThreeMinutesOrAnotherBikeAndPauseStopsTheClock) {
  Wear(0.5f, 1);
  Step();
  monitor->CloseRepairMessages(true);
  EXPECT_TRUE(monitor->isRepairMessageUserClose);
  monitor->pause = true;
  // 200 s at 60 frames a second is longer than the 180 s wait, so a clock running through the
  // pause would clear the flag here.
  Step(60 * 200);
  EXPECT_TRUE(monitor->isRepairMessageUserClose) << "paused time does not count";
  Wear(1, 1);
  Step();
  EXPECT_EQ(monitor->repair, 1) << "nothing is looked at while paused";
  monitor->pause = false;
  Wear(0.5f, 1);
  Step(60 * 170);
  EXPECT_TRUE(monitor->isRepairMessageUserClose);
  // 170 s and 11 s make 181 s, just past the wait.
  Step(60 * 11);
  EXPECT_FALSE(monitor->isRepairMessageUserClose) << "offered again after 180 s";
  monitor->CloseRepairMessages(true);
  monitor->motorbikeID = -5;  // as if another bike had been selected before
  Step();
  EXPECT_FALSE(monitor->isRepairMessageUserClose);
}

TEST_F(MonitorTest, InTheMenusLevelSevenAsksForAReviewAndAPendingRewardWaitsForAClassNote) {
  GameSetting* setting = GameSetting::Current();
  setting->starPointReviewMessage = false;
  monitor->lobby = true;
  data().level.set_value(7);
  data().notifyRewardDatas["coin"] = 500;
  monitor->classCampaignEnabled = "B";
  int coin = data().coin.value();
  // The review flag and the reward are checked together: the class note holds back the coins only.
  Step(2);
  EXPECT_TRUE(setting->starPointReviewMessage);
  EXPECT_EQ(data().coin.value(), coin) << "no reward while a class note waits";
  monitor->classCampaignEnabled.clear();
  Step(2);
  EXPECT_EQ(data().coin.value(), coin + 500);
  EXPECT_TRUE(UI_ProductPopup::instance);
}

TEST_F(MonitorTest, EverySixtySecondsTheTipFlagIsRaisedAndSettingItRestartsTheCount) {
  monitor->set_isExplainMessage(false);
  Step(60 * 59);
  EXPECT_FALSE(monitor->isExplainMessage());
  monitor->set_isExplainMessage(false);
  Step(60 * 59);
  EXPECT_FALSE(monitor->isExplainMessage());
  // The two stretches of 59 s add up to 118 s without a tip, because the second setting restarts
  // the count. These 90 frames bring the second stretch to 60.5 s.
  Step(90);
  EXPECT_TRUE(monitor->isExplainMessage());
}

}  // namespace
