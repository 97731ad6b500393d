// The race intro and the start signal: the fly-over and its skip rule, the
// order in which the start opens the gates, and the countdown texts.
#include "race/UI_InGame_Intro.h"

#include <gtest/gtest.h>

#include "app/GameSetting.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "race/InGameCameraEffect.h"
#include "race/RaceTestFixture.h"
#include "race/UI_InGame_Main.h"
#include "riding/AIController.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"

using namespace race_test;

namespace {

// Looks the intro up by name on each call, so it gives null once the intro's object is gone; the
// tests poll it to see the intro close.
UI_InGame_Intro* Intro() {
  engine::GameObject* go = engine::GameObject::Find("UI_InGame_Intro");
  return go ? go->GetComponent<UI_InGame_Intro>() : nullptr;
}

class IntroTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    StartRoot();
  }
  // The race built and its intro open, at its first frame.
  UI_InGame_Intro* Open() {
    // Three players, so there are two computer riders beside the user. A race that could not be
    // built gives null here, and the tests assert on the result before using it.
    InGameManager* m = Race([](GameData::RaceData& race) { race.playerCount = 3; });
    if (!m) return nullptr;
    return Intro();
  }
  // Frames from now until the hand-over begins.
  int FramesToHandOver(UI_InGame_Intro* intro, int most = 200) {
    int frames = 0;
    while (!intro->handingOver() && frames < most) {
      Step(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(IntroTest, TheFlyOverMovesTheRaceCameraThenTheHudTakesOverAtFullBlack) {
  UI_InGame_Intro* intro = Open();
  ASSERT_TRUE(intro);
  // The four spans summed in Start: 0.15 + 0.7 + 0.5 + 0.2 = 1.55 s.
  EXPECT_FLOAT_EQ(intro->time, 1.55f);
  ASSERT_GE(intro->flyOverIndex(), 0);
  engine::Camera* camera = InGameCameraEffect::instance()->camera.get();
  EXPECT_FLOAT_EQ(camera->farClipPlane, InGameCameraEffect::FAR_CLIP_PLANE);
  // Taken before any step, as the point from which the camera's travel is measured.
  engine::Vector3 first = camera->transform()->position();
  // Thirty frames are 0.5 s at 60 frames a second. The unskippable part lasts 0.85 s, so the
  // fly-over's copy still exists when it is checked below.
  Step(30);
  ASSERT_TRUE(intro->flyOver());
  EXPECT_GT(engine::Vector3::Distance(first, camera->transform()->position()), 0.5f) << "the camera flies";
  MotorbikeController* bike = InGameManager::instance()->userLink->motorbike.get();
  EXPECT_LT(engine::Vector3::Distance(camera->transform()->position(), bike->model->root->position()), 15)
      << "around the player's bike";
  EXPECT_EQ(UI_InGame_Main::instance(), nullptr);
  // Without a tap the HUD opens after about 1.55 s, or 93 frames. Thirty have passed, so some 63
  // remain and the limit of 120 leaves room.
  ASSERT_TRUE(StepUntil([] { return UI_InGame_Main::instance() != nullptr; }, 120));
  EXPECT_EQ(engine::GameObject::Find("Intro Path 1(Clone)"), nullptr);
  // The curtain needs CURTAIN_TIME2 = 0.2 s to clear, about 12 frames, before the intro closes
  // itself.
  ASSERT_TRUE(StepUntil([] { return Intro() == nullptr; }, 60)) << "the intro closes when the curtain is clear";
  EXPECT_FALSE(UI::IsNullOrClose("UI_Curtain"));
}

// 0.15 s of fade and 0.7 s that cannot be skipped, then up to 0.5 s that can.
TEST_F(IntroTest, ATapInTheUnskippableTimeIsRememberedALaterOneActsAtOnceAndTheBackKeySkipsToo) {
  struct Case {
    const char* what;
    int tapFrame;  // -1: none
    bool escape;
    // Counted at 60 frames a second: 0.15 + 0.7 s make 51 frames and the skippable 0.5 s makes 30
    // more. A tap at frame 1 therefore acts at 51, while one at frame 60 acts in that same frame.
    int handOverFrame;
  } cases[] = {
      {"no tap", -1, false, 51 + 30},
      {"a tap at once", 1, false, 51},
      {"a tap in the skippable time", 60, false, 60},
      {"the back key", 60, true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UI_InGame_Intro* intro = Open();
    ASSERT_TRUE(intro);
    int frame = 0;
    // The limit of 200 frames ends the loop if the hand-over never comes, so the check below fails
    // instead of the test hanging.
    while (!intro->handingOver() && frame < 200) {
      ++frame;
      // Input goes in before the step, so the intro's routine can see it within the same frame.
      if (frame == c.tapFrame) {
        if (c.escape)
          engine::Input::FeedKey(engine::KeyCode::Escape, true);
        else
          intro->UI_OnShadowClick();
      }
      Step(1);
      // Released after a single frame, so the next case does not begin with the key held.
      if (c.escape && frame == c.tapFrame) engine::Input::FeedKey(engine::KeyCode::Escape, false);
    }
    EXPECT_NEAR(frame, c.handOverFrame, 2);
    // Leaving for the lobby ends this race, so the next case opens an intro with `_skip` and
    // `_handingOver` unset.
    engine::SceneManager::LoadScene("Lobby");
    Step(2);
  }
}

TEST_F(IntroTest, AFirstCampaignRaceShowsNoAutomaticDrivingSwitchAReplayOfAWonRoadDoes) {
  for (int star : {0, 2}) {
    SCOPED_TRACE(star);
    // The star count must be in place before the race opens, because Process decides about the
    // switch at its start.
    FirstRoad().star = star;
    UI_InGame_Intro* intro = Open();
    ASSERT_TRUE(intro);
    // One frame lets the destruction of the toggle take effect; the Ref then reads as false.
    Step(1);
    EXPECT_EQ(static_cast<bool>(intro->UI_automaticDriving), star > 0);
    engine::SceneManager::LoadScene("Lobby");
    Step(2);
  }
}

// Nothing moves and no lap clock runs before the green light at 3.5 s; the
// computer riders decide from 2.95 s.
TEST_F(IntroTest, TheStartOpensTheRidersThenTheComputerRidersThenTheBikesAndTheCountdownReadsThreeTwoOneGo) {
  // Not the button scheme, whose throttle lesson on this road slows the game at the green light.
  GameSetting::Current()->controller = GameSetting::Controller::Touch1;
  ASSERT_TRUE(Open());
  ASSERT_TRUE(StepUntil([] { return UI_InGame_Main::instance() != nullptr; }, 200));
  UI_InGame_Main* hud = UI_InGame_Main::instance();
  InGameManager* m = InGameManager::instance();
  // UI_Default is shown just before the signal routine starts, so the frames counted below measure
  // time from the start of that routine.
  ASSERT_TRUE(StepUntil([&] { return hud->UI_Default && hud->UI_Default->activeSelf(); }, 10));
  std::vector<engine::Vector3> grid;
  for (const auto& link : m->allLinks) grid.push_back(link->motorbike->model->root->position());
  std::string texts, last;
  float aiReadyAt = -1, goAt = -1;
  // 330 frames are 5.5 s, past the last signal step at 4.6 s.
  for (int frame = 1; frame <= 330; ++frame) {
    Step(1);
    float t = frame / 60.0f;
    if (aiReadyAt < 0 && m->AILinks[0]->AI->ready) aiReadyAt = t;
    if (goAt < 0 && m->isStartLogicAI) goAt = t;
    std::string shown = hud->txtTimeCount->text();
    // Each text is noted only when it differs from the frame before, so a number shown for many
    // frames appears once in the list.
    if (hud->txtTimeCount->gameObject()->activeSelf() && shown != last) texts += shown + " ";
    last = shown;
    // goAt is set above in the frame of the green light, so that frame is already left out of the
    // standstill checks.
    if (goAt < 0)
      for (size_t i = 0; i < grid.size(); ++i) {
        MotorbikeController* bike = m->allLinks[i]->motorbike.get();
        EXPECT_LT(engine::Vector3::Distance(grid[i], bike->model->root->position()), 0.05f) << "racer " << i;
        EXPECT_FALSE(bike->accelerationBrakeHandleEnable);
        EXPECT_FLOAT_EQ(bike->resultBoard.CalculateNowLapTime().time(), 0);
      }
    // Frame 170 is 2.83 s: red went off at 2.15 s, while green has been lit since 1 s and stays
    // until 4.6 s.
    if (frame == 170) {
      EXPECT_TRUE(hud->UI_Default_signalGreen->activeSelf());
    }
  }
  EXPECT_NEAR(aiReadyAt, 2.95f, 0.05f);
  EXPECT_NEAR(goAt, 3.5f, 0.05f);
  EXPECT_EQ(texts, "3 2 1 GO ");
  EXPECT_TRUE(hud->signalOff);
  EXPECT_TRUE(hud->UI_Default_quitButton->activeSelf());
  EXPECT_FALSE(hud->UI_Default_signal->activeSelf());
  EXPECT_FLOAT_EQ(m->userLink->motorbike->engineAudioMasterVolume, 1) << "the engine faded up";
}

}  // namespace

namespace {

TEST_F(IntroTest, ReversedControlsMirrorTheButtonSchemeAndSwapItsArrows) {
  GameSetting::Current()->controller = GameSetting::Controller::Button;
  GameSetting::Current()->controllerReverse = true;
  ASSERT_TRUE(Open());
  ASSERT_TRUE(StepUntil([] { return UI_InGame_Main::instance() != nullptr; }, 200));
  UI_InGame_Main* hud = UI_InGame_Main::instance();
  // Mirroring and swapping are done before UI_Default is shown, so once it is active the layout
  // can be checked.
  ASSERT_TRUE(StepUntil([&] { return hud->UI_Default && hud->UI_Default->activeSelf(); }, 10));
  EXPECT_TRUE(hud->UI_controllerButton->activeSelf());
  EXPECT_NEAR(hud->UI_controllerButton->transform()->localEulerAngles().y, 180, 1e-3f) << "mirrored about y";
  // The swap exchanges the two Refs and leaves the objects' names alone, so the left Ref now holds
  // the object named for the right.
  EXPECT_EQ(hud->UI_buttonArrowLeft->gameObject()->name(), "Arrow Right");
  EXPECT_EQ(hud->UI_buttonArrowRight->gameObject()->name(), "Arrow Left");
  // Only the arrow held by the right Ref after the swap has its x scale negated.
  EXPECT_FLOAT_EQ(hud->UI_buttonArrowRight->localScale().x, -1);
  EXPECT_FALSE(hud->UI_controllerTouch1) << "the other schemes' widgets go";
  // Mirrored, the arrows sit on the right of the screen, the swapped left one nearer the middle.
  engine::Vector3 left = hud->UI_buttonArrowLeft->position(), right = hud->UI_buttonArrowRight->position();
  // An x above 0 lies right of the middle of the screen.
  EXPECT_GT(left.x, 0);
  EXPECT_LT(left.x, right.x);
}

}  // namespace
