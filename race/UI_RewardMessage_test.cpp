// The reward message screen and the reward board it shares with the result
// pages: the level search, the level bar's count-up with its level-up flash,
// the dimmed items, the wear bars and the reminders.
#include "race/UI_RewardMessage.h"

#include <gtest/gtest.h>

#include "app/PlayerPrefsTool.h"
#include "menus/LobbyMonitor.h"
#include "race/RaceTestFixture.h"

using namespace race_test;

namespace {

class RewardMessageTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    StartRoot();
  }
  void Thresholds(std::vector<int> e) { data().levelExperienceDatas = std::move(e); }
  // Level and experience as stored, the change records cleared.
  void Stand(int level, int experience) {
    // Setting a value records a change, as the coin tests rely on, so the records are cleared
    // last.
    data().level.set_value(level);
    data().experience.set_value(experience);
    data().ResetDifferent();
  }
};

// Thresholds are indexed by level: a level runs from the entry before it up to its own. From level
// 1 of {0, 100, 250}, 130 passes 100 and lands in level 2, at (130 - 100) / (250 - 100) = 0.2.
// With {50, 100}, level 0 has no entry before it and counts from 0, so 20 gives 20 / 50 = 0.4.
TEST_F(RewardMessageTest, TheLevelSearchCountsTheEntryBeforeTheFirstAsZeroAndGuardsEqualThresholds) {
  struct Case {
    std::vector<int> thresholds;
    int experience, level;
    int levelAfter, next;
    float ratio;
  };
  // Equal thresholds leave a level no width: 100 points skip level 2 of {0, 100, 100, 300} and
  // stand at the start of level 3, while 99 points on level 2 expect a full bar instead of a
  // division by zero. The last two cases have no higher entry to head for and expect -1.
  for (const Case& c : {Case{{0, 100, 250}, 95, 1, 1, 100, 0.95f}, Case{{0, 100, 250}, 130, 1, 2, 250, 0.2f},
                        Case{{50, 100}, 20, 0, 0, 50, 0.4f}, Case{{0, 100, 100, 300}, 100, 1, 3, 300, 0},
                        Case{{0, 100, 100, 300}, 99, 2, 2, 100, 1}, Case{{0, 100}, 500, 1, 1, -1, -1},
                        Case{{0, 100}, 10, 2, 2, -1, -1}}) {
    SCOPED_TRACE(testing::Message() << c.experience << " from level " << c.level);
    Thresholds(c.thresholds);
    // Both results start at -1, which is no valid ratio or threshold, so one that was not written
    // stands out.
    int level = c.level, next = -1;
    float ratio = -1;
    RewardBoard::GetExperienceInformation(c.experience, level, ratio, next);
    EXPECT_EQ(level, c.levelAfter);
    EXPECT_EQ(next, c.next);
    EXPECT_NEAR(ratio, c.ratio, 1e-5);
  }
}

TEST_F(RewardMessageTest, NinetyFiveToAHundredAndThirtyFillsTheBarPastOneLevelWithOneFlash) {
  Thresholds({0, 100, 250});
  Stand(1, 95);
  // 95 + 35 = 130 crosses the threshold at 100 once, hence one flash, and stays below 250.
  data().AddExperience(35);
  UI_RewardMessage* screen = UI_RewardMessage::Show("Administrator", "Reward received from manager.");
  ASSERT_TRUE(screen);
  RewardBoard& board = screen->board;
  EXPECT_EQ(board.fromLevel->text(), "Lv1");
  EXPECT_EQ(board.levelExperienceValue->text(), "95/100");
  EXPECT_NEAR(board.level->value(), 0.95f, 1e-4);
  EXPECT_FALSE(data().isDifferent()) << "the screen took the changes";
  screen->UI_OnShowFinished();
  Step(120);
  EXPECT_EQ(board.levelUps, 1);
  EXPECT_EQ(board.fromLevel->text(), "Lv2");
  EXPECT_EQ(board.toLevel->text(), "Lv3");
  EXPECT_EQ(board.levelExperienceValue->text(), "130/250");
  EXPECT_NEAR(board.level->value(), 0.2f, 1e-4);
  // The item counts the gain of 35, not the new total of 130.
  EXPECT_EQ(board.items[RewardBoard::Experience].label->text(), "35");
}

TEST_F(RewardMessageTest, NothingChangedOpensNothingAndACoinRewardDimsEveryOtherItem) {
  data().ResetDifferent();
  // Written straight into the record, so the mileage is the only change Show can see.
  data().mileage.different = 500;
  EXPECT_FALSE(UI_RewardMessage::Show("Administrator", "")) << "a mileage change alone is no reward";
  data().ResetDifferent();
  data().coin.set_value(data().coin.value() + 1000);
  UI_RewardMessage* screen = UI_RewardMessage::Show("Administrator", "Reward received from manager.");
  ASSERT_TRUE(screen);
  screen->UI_OnShowFinished();
  Step(90);
  for (int i = 0; i < RewardBoard::SpecialCoin; ++i) {
    RewardBoard::Item& item = screen->board.items[static_cast<size_t>(i)];
    SCOPED_TRACE(i);
    ASSERT_TRUE(item.label);
    if (i == RewardBoard::Coin) {
      EXPECT_EQ(item.label->text(), "1,000");
      EXPECT_TRUE(item.tweener->enabled());
    } else {
      EXPECT_NEAR(item.label->color().a, 40 / 255.0f, 1e-4) << "dimmed";
      EXPECT_FALSE(item.tweener->enabled());
    }
  }
}

TEST_F(RewardMessageTest, AMileageOverTheOilsLifeRunsItsBarToZeroAndOffersTheRepair) {
  GameData::PurchaseMotorbike* bike = data().selectPurchaseMotorbike();
  ASSERT_TRUE(bike && bike->engineOilData);
  int life = bike->engineOilData->mileage;
  // 2 km of oil left before a ride of 5 km, and an extra coin so that the screen opens.
  PlayerPrefsTool::Save([&] {
    // The oil ends 3 km past its life: life - 2000 + 5000 = life + 3000. The bar has to stop at 0
    // rather than go negative.
    bike->mileageAfterEngineOilChange = life - 2000;
    data().ResetDifferent();
    data().AddMileage(5000, false);
    data().coin.set_value(data().coin.value() + 1);
    return true;
  });
  UI_RewardMessage* screen = UI_RewardMessage::Show("Administrator", "");
  ASSERT_TRUE(screen);
  RewardBoard& board = screen->board;
  EXPECT_NEAR(board.engineOil.conditionBar->value(), 2000.0f / life, 1e-3) << "before the ride";
  EXPECT_FALSE(board.motorbikeStatusButton->isEnabled());
  screen->UI_OnShowFinished();
  Step(90);
  EXPECT_EQ(board.engineOil.conditionBar->value(), 0);
  EXPECT_EQ(board.engineOil.conditionValue->text(), "0%");
  EXPECT_EQ(board.mileage->text(), "5km");
  EXPECT_TRUE(board.engineOil.enabledRepairButton->activeSelf());
  EXPECT_FALSE(board.engineOil.repairButton->activeSelf());
  LobbyMonitor* monitor = LobbyMonitor::instance();
  monitor->pause = false;
  Step(3);
  EXPECT_EQ(monitor->repair & 1, 1);
  EXPECT_FALSE(monitor->isRepairMessagesClose()) << "the reminder bubbles are open";
}


// The screen's opening animation ends in the count-ups: nobody else starts them.
TEST_F(RewardMessageTest, TheEndOfTheOpeningStartsTheCountUps) {
  data().ResetDifferent();
  data().coin.set_value(data().coin.value() + 250);
  UI_RewardMessage* screen = UI_RewardMessage::Show("Administrator", "");
  ASSERT_TRUE(screen);
  RewardBoard::Item& coin = screen->board.items[RewardBoard::Coin];
  // UI_OnShowFinished is not called by hand here; five frames are too few for the opening to
  // finish and call it.
  Step(5);
  EXPECT_NE(coin.label->text(), "250") << "still opening";
  Step(90);
  EXPECT_EQ(coin.label->text(), "250");
  EXPECT_TRUE(coin.tweener->enabled());
}

// Without a mileage change the count-up ends with its count; with one the
// maintenance watch goes on and follows a part changed on the bike.
TEST_F(RewardMessageTest, TheCountUpEndsWithoutAMileageChangeAndWatchesThePartsWithOne) {
  GameData::PurchaseMotorbike* bike = data().selectPurchaseMotorbike();
  ASSERT_TRUE(bike && bike->engineOilData);
  int life = bike->engineOilData->mileage;
  for (int ridden : {0, 1000}) {
    SCOPED_TRACE(ridden);
    PlayerPrefsTool::Save([&] {
      // Fresh oil in each pass leaves room for half a life of extra wear, so the bar can drop by
      // the full 0.5 without stopping at zero.
      bike->mileageAfterEngineOilChange = 0;
      data().ResetDifferent();
      if (ridden > 0) data().AddMileage(ridden, false);
      data().coin.set_value(data().coin.value() + 1);
      return true;
    });
    UI_RewardMessage* screen = UI_RewardMessage::Show("Administrator", "");
    ASSERT_TRUE(screen);
    Step(120);
    RewardBoard& board = screen->board;
    float before = board.engineOil.conditionBar->value();
    // Changed on the bike itself, with no record in the game data, so only a routine still reading
    // the bike can move the bar.
    bike->mileageAfterEngineOilChange += life / 2;
    Step(3);
    if (ridden > 0)
      EXPECT_NEAR(board.engineOil.conditionBar->value(), before - 0.5f, 1e-3f) << "the watch follows the bike";
    else
      EXPECT_FLOAT_EQ(board.engineOil.conditionBar->value(), before) << "the routine has ended";
    screen->Close();
    // Lets the closing run before the next pass opens the screen again.
    Step(70);
  }
}

}  // namespace
