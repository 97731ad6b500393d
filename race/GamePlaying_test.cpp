// The race request and the race loading overlay: what a start loads, the
// minimum display times and the percentage, the interstitial that opens a
// race, and a race scene that cannot be loaded.
#include "race/GamePlaying.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/GameController.h"
#include "app/GameSetting.h"
#include "app/VariableSystem.h"
#include "core/AudioObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "menus/UI_Lobby.h"
#include "race/UI_Loading.h"
#include "race/RaceTestFixture.h"
#include "services/AdmobAds.h"
#include "services/platform/PlatformServices.h"
#include "services/ServicesTestKit.h"

using namespace race_test;

namespace {

class RequestTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    StartRoot();
  }
  AdmobAds& ads() { return *GameController::Instance()->admobAds; }
};

TEST_F(RequestTest, AStartAfterInitializeLoadsNothingRunsNoStartActionAndStillMovesThePreloader) {
  GameController::Instance()->idRoad = 3;
  request().Initialize();
  bool ran = false;
  request().StartRace(0, [&] { ran = true; });
  Step(30);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(overlay().isRunning);
  EXPECT_FALSE(overlay().shown());
  EXPECT_EQ(request()._preload.preloadLevel(), 7) << "the campaign cursor's road + 4";
}

TEST_F(RequestTest, TheRequestHoldsACopyOfTheRoadAndTheRowItself) {
  request().SetRace(GameData::RaceType::Campaign, FirstRoad());
  FirstRoad().lapCount = 9;
  EXPECT_NE(request().raceData.lapCount, 9) << "a copy";
  EXPECT_EQ(request().realRaceData->lapCount, 9) << "the row";
}

TEST_F(RequestTest, ASecondStartWhileLoadingStartsOneLoadAndKeepsTheMinimumTime) {
  request().SetRace(GameData::RaceType::Campaign, FirstRoad());
  request().StartRace(0, nullptr);
  Step(60);
  ASSERT_TRUE(overlay().operation());
  auto first = overlay().operation();
  request().StartRace(0, nullptr);
  Step(60);
  EXPECT_EQ(overlay().operation(), first) << "the second start is ignored";
  EXPECT_TRUE(StepUntil([&] { return first->isDone; }, 600));
  Step(1);
  EXPECT_EQ(overlay().numRace, 1);
}

// The percentage is the smaller of the load's share (progress / 0.9) and the
// time's; the first race on a device waits 4 s, every later one 5 s.
TEST_F(RequestTest, TheFirstRaceWaitsFourSecondsLaterOnesFiveAndThePercentageFollowsTheTime) {
  // The first race runs on while the second loads: not on the button scheme,
  // whose throttle lesson on this road would slow the game at the green light.
  GameSetting::Current()->controller = GameSetting::Controller::Touch1;
  for (bool firstOnDevice : {true, false}) {
    SCOPED_TRACE(firstOnDevice ? "first race on the device" : "a later race");
    VariableSystem::set_isFirstRace(!firstOnDevice);
    overlay().numRace = 0;
    auto before = overlay().operation();
    request().SetRace(GameData::RaceType::Campaign, FirstRoad());
    request().StartRace(0, nullptr);
    ASSERT_TRUE(StepUntil([&] { return overlay().operation() && overlay().operation() != before; }, 60));
    float expected = firstOnDevice ? 4.0f : 5.0f;
    EXPECT_EQ(overlay().waitTimeToNextScene, expected);
    auto op = overlay().operation();
    int frames = 0, lastPercent = -1;
    bool ahead = false;
    while (!op->isDone && frames < 600) {
      Step(1);
      ++frames;
      std::string text = overlay().process->text;
      int percent = std::stoi(text);
      float timeShare = std::min(1.0f, frames / 60.0f / expected);
      if (!op->isDone && percent > static_cast<int>(timeShare * 100) + 1) ahead = true;
      EXPECT_GE(percent, lastPercent);
      lastPercent = percent;
    }
    EXPECT_FALSE(ahead) << "never ahead of the time share";
    EXPECT_NEAR(frames / 60.0f, expected, 0.1f);
    EXPECT_EQ(overlay().process->text, "100%");
    Step(2);
    EXPECT_TRUE(VariableSystem::isFirstRace()) << "a race has been loaded on this device";
  }
}

TEST_F(RequestTest, TheMainNetworksRaceInterstitialComesOnlyAtTheSecondLoadOfARun) {
  VariableSystem::set_isFirstRace(true);
  PublishRemoteConfig({{"delay_show_initi_ads", 0}});  // no cool-down between the loads
  LocalAdNetwork& network = PlatformServices::Get().localAds();
  std::vector<std::string> shown;  // "main race", "second" in the order they came on screen
  std::optional<AdFormat> last;
  auto watch = [&] {
    std::optional<AdFormat> now = network.showing();
    if (now && now != last)
      shown.push_back(*now == AdFormat::Interstitial ? "main " + network.showingPlacement()
                                                     : std::string(AdFormatKey(*now)));
    last = now;
  };
  for (int load = 1; load <= 3; ++load) {
    request().SetRace(GameData::RaceType::Campaign, FirstRoad());
    request().StartRace(0, nullptr);
    ASSERT_TRUE(StepUntil([&] {
      watch();
      return overlay().numRace == load && !overlay().isRunning && !network.showing();
    }, 900));
    for (int i = 0; i < 60 && overlay().shown(); ++i) {
      Step(1);
      watch();
    }
    EXPECT_FALSE(overlay().shown()) << "hidden by the advert's close action";
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"secondInterstitial", "main race", "secondInterstitial"}))
      << "the second network at the first and third load";
}

TEST_F(RequestTest, AnUnknownMapHidesTheOverlayStopsItsSoundAndGoesBackToTheLobby) {
  overlay().audioID = "BGM_InGame";  // a loop, so only the overlay can stop it
  overlay().isStartLoad = false;     // held at the gate, with the sound playing
  VariableSystem::set_isFirstInstall(true);  // the lobby it falls back to starts no first race
  request().SetRace(GameData::RaceType::Campaign, FirstRoad());
  request().raceData.mapName = "Nowhere";
  request().StartRace(0, nullptr);
  Step(20);
  ASSERT_TRUE(overlay()._audio) << "the loading sound plays";
  engine::Ref<AudioObject> sound = overlay()._audio;
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_TRUE(overlay().shown());
  overlay().isStartLoad = true;
  ASSERT_TRUE(StepUntil([&] { return !overlay().isRunning; }, 120));
  Step(2);
  EXPECT_FALSE(overlay().shown());
  EXPECT_FALSE(sound && sound->isPlaying() && sound->item().ID == "BGM_InGame") << "the lobby may play its own music";
  EXPECT_TRUE(HasLog(engine::LogType::Error, "InGame - Nowhere"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Lobby");
}

}  // namespace

namespace {

TEST_F(RequestTest, TheOlderLoadingScreenShowsAPictureWithATipThenStartsThePendingRace) {
  request().SetRace(GameData::RaceType::Campaign, FirstRoad());
  UI_Loading* screen = UI::Show<UI_Loading>();
  ASSERT_TRUE(screen);
  Step(1);
  ASSERT_GE(screen->shown(), 0);
  engine::Transform* picture = screen->shows[static_cast<size_t>(screen->shown())].get();
  EXPECT_TRUE(picture->gameObject()->activeSelf());
  std::string tip = picture->Find("Subtitle")->gameObject()->GetComponent<engine::UILabel>()->text();
  EXPECT_FALSE(tip.empty());
  EXPECT_EQ(tip.rfind("Explain", 0), std::string::npos) << "a translated tip, not its key";
  Step(100);
  EXPECT_FALSE(overlay().isRunning) << "still on screen after 1.7 s";
  ASSERT_TRUE(StepUntil([&] { return overlay().isRunning; }, 60)) << "after 2 s and the 0.5 s fade";
  EXPECT_EQ(UI_Lobby::GetExplainMessage(3), "Explain3");
  EXPECT_EQ(UI_Lobby::GetExplainMessage(8), "Explain8 Google");
}

}  // namespace
