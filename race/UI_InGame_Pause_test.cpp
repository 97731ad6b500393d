// The pause screen over a race: nested pauses, continue, the back key, the
// toast before the start, restart and quit through the HUD's action.
#include "race/UI_InGame_Pause.h"

#include <gtest/gtest.h>

#include "core/AudioController.h"
#include "core/CTime.h"
#include "engine/input/Input.h"
#include "riding/MotorbikeController.h"
#include "race/RaceTestFixture.h"
#include "race/UI_InGame_Main.h"
#include "ui/UI_Toast.h"

using namespace race_test;

namespace {

// A fixture that drives whole races: SetUp starts the root on top of the base fixture, and the
// helpers below fetch the HUD and the open pause screen.
class PauseTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    StartRoot();
  }
  // Waits for signalOff as well as for the HUD, because the back action before the start only
  // shows a toast. Gives null when the race does not load or the wait runs out, so callers assert
  // the result first.
  UI_InGame_Main* Racing() {
    if (!CampaignRace(1, 3)) return nullptr;
    bool on = StepUntil([] { return UI_InGame_Main::instance() && UI_InGame_Main::instance()->signalOff; }, 900);
    return on ? UI_InGame_Main::instance() : nullptr;
  }
  // A closed screen can still sit on the stack, so those with isClose set are passed over.
  static UI_InGame_Pause* PauseScreen() {
    for (auto& ui : UI::stack)
      if (auto* p = dynamic_cast<UI_InGame_Pause*>(ui.get()); p && !p->isClose) return p;
    return nullptr;
  }
  static float Clock() { return CTime::instance()->timeScale; }
};

TEST_F(PauseTest, NestedPausesNeedAsManyResumesAndTheLastRestoresTheRacesTimeScale) {
  UI_InGame_Main* hud = Racing();
  ASSERT_TRUE(hud);
  // A value other than 1, so that a resume which simply wrote 1 would fail the check at the end.
  InGameManager::instance()->timeScale = 1.25f;
  hud->Pause();
  hud->Pause();
  EXPECT_EQ(Clock(), 0);
  EXPECT_FALSE(hud->visible());
  EXPECT_EQ(AudioController::instance()->allVolume, 0);
  hud->Resume();
  EXPECT_EQ(Clock(), 0) << "one pause is still held";
  EXPECT_FALSE(hud->visible());
  hud->Resume();
  EXPECT_FLOAT_EQ(Clock(), 1.25f) << "the race's own time scale, not 1";
  EXPECT_TRUE(hud->visible());
  EXPECT_EQ(hud->pauseCount, 0);
}

TEST_F(PauseTest, TheBackKeyOpensThePauseScreenWhichStaysOnItsOwnBackAndContinuesTheRace) {
  UI_InGame_Main* hud = Racing();
  ASSERT_TRUE(hud);
  InGameManager::instance()->timeScale = 0.9f;
  engine::Input::FeedKey(engine::KeyCode::Escape, true);
  Step();
  // The key is down for one step and released before the next, so the race gets a single press.
  engine::Input::FeedKey(engine::KeyCode::Escape, false);
  Step();
  UI_InGame_Pause* pause = PauseScreen();
  ASSERT_TRUE(pause) << "the back key pauses the race";
  EXPECT_EQ(Clock(), 0);
  // Taken while paused; the 30 steps after the back key must not move the bike from it.
  float x = hud->motorbike->transform()->position().x;
  pause->OnBack();
  Step(30);
  EXPECT_EQ(PauseScreen(), pause) << "the back key leaves it open";
  EXPECT_EQ(Clock(), 0);
  EXPECT_FLOAT_EQ(hud->motorbike->transform()->position().x, x) << "the race stands still";
  pause->OnClickContinue("2");
  Step();
  EXPECT_FALSE(PauseScreen());
  EXPECT_FLOAT_EQ(Clock(), 0.9f);
  EXPECT_TRUE(hud->visible());
}

TEST_F(PauseTest, BeforeTheStartTheBackKeyShowsOneToastAndNeverPauses) {
  ASSERT_TRUE(CampaignRace(1, 3));
  ASSERT_TRUE(StepUntil([] { return UI_InGame_Main::instance() != nullptr; }, 900));
  UI_InGame_Main* hud = UI_InGame_Main::instance();
  ASSERT_FALSE(hud->signalOff);
  hud->Back(true);
  UI_Toast* toast = hud->ui_Toast.get();
  ASSERT_TRUE(toast);
  // The second press must reuse the toast, so the pointers are compared.
  hud->Back(true);
  EXPECT_EQ(hud->ui_Toast.get(), toast) << "one toast while it shows";
  EXPECT_EQ(hud->pauseCount, 0);
  EXPECT_FALSE(PauseScreen());
}

TEST_F(PauseTest, RestartThroughTheHudsActionReloadsTheRoadAndResumesWithoutSpendingHelmets) {
  UI_InGame_Main* hud = Racing();
  ASSERT_TRUE(hud);
  int helmets = data().helmet.value();
  // An instance exists before the reload too, so the wait below compares against the old one to
  // see the new road's manager.
  engine::Ref<InGameManager> old(InGameManager::instance());
  hud->Back(true);
  UI_InGame_Pause* pause = PauseScreen();
  ASSERT_TRUE(pause);
  // Pressing the object named "1" runs the whole path from the button's name to the HUD's restart.
  pause->UI_OnButtonClick(pause->transform()->Find("Panel/1")->gameObject());
  ASSERT_TRUE(StepUntil([&old] { return InGameManager::instance() && InGameManager::instance() != old.get(); }, 900))
      << "the road loads again";
  EXPECT_EQ(data().helmet.value(), helmets);
  // The pause had set the clock to 0, and the reloaded race must not inherit that.
  EXPECT_NE(Clock(), 0);
}

}  // namespace
