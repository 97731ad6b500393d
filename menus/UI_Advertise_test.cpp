// The advert wait screen fed by the ad wrapper's rewarded video, its time-out,
// and the lobby's advert helpers that open it.
#include "menus/UI_Advertise.h"

#include <gtest/gtest.h>

#include "menus/UI_Lobby.h"
#include "race/RaceTestFixture.h"
#include "services/platform/PlatformServices.h"

using namespace race_test;

namespace {

// Fixture for the advert wait screen. The tests share one results list that the callbacks append
// to, and SetUp runs the game for 60 steps so that a rewarded video is ready before a test begins.
class AdvertiseTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    StartRoot();
    Step(60);  // the first videos load
  }
  LocalAdNetwork& Network() { return PlatformServices::Get().localAds(); }
  std::vector<UI_Advertise::Result> results;
  // The callback captures the fixture, so screens may answer long after the call that opened them
  // and still land in results.
  UI_Advertise::Callback Record() {
    return [this](UI_Advertise::Result r) { results.push_back(r); };
  }
  // True while the event waits to be claimed. A missing event and one in another state both read
  // as false.
  bool FirstAdViewing() {
    for (const GameData::EventData& e : data().eventDatas)
      if (e.name == "First ad viewing") return e.state == GameData::EventState::Reward;
    return false;
  }
};

TEST_F(AdvertiseTest, TheRewardedVideosOutcomeIsReportedOnceASecondAfterItCame) {
  struct Case {
    const char* name;
    std::function<void(LocalAdNetwork&)> arrange;
    UI_Advertise::Result result;
  };
  const Case cases[] = {
      {"watched", [](LocalAdNetwork&) {}, UI_Advertise::Result::Complete},
      {"closed early", [](LocalAdNetwork& n) { n.QueueOutcome(AdFormat::Rewarded, AdOutcome::CloseEarly); },
       UI_Advertise::Result::Skip},
      {"none ready", [](LocalAdNetwork& n) { n.QueueOutcome(AdFormat::Rewarded, AdOutcome::DisplayFails); },
       UI_Advertise::Result::NotSupport},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    results.clear();
    // The outcome is queued before Show, so the video this screen asks for meets it.
    c.arrange(Network());
    engine::Ref<UI_Advertise> screen(UI_Advertise::Show(UI_Advertise::Type::EngineAds, "rewardedVideo2", false, Record()));
    ASSERT_TRUE(screen);
    Step(30);
    EXPECT_TRUE(results.empty()) << "reported a second after the outcome";
    Step(60 * 3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.result);
    // The reward event is checked for the watched case alone: that case runs first in the same
    // game and nothing here resets the event afterwards.
    if (c.result == UI_Advertise::Result::Complete) {
      EXPECT_TRUE(FirstAdViewing());
    }
    EXPECT_TRUE(UI::IsNullOrClose(screen.get()));
    // Six more seconds go past the five-second time-out, so a timer left running would add a
    // second result here.
    Step(60 * 6);
    EXPECT_EQ(results.size(), 1u) << "the time-out never fires after an outcome";
    Step(60);  // the next video loads
  }
}

TEST_F(AdvertiseTest, WithNothingAnsweringTheWaitEndsInFailAfterFiveSecondsWithoutARewardEvent) {
  // Opened through UI::Show instead of UI_Advertise::Show, with the callback set by hand, so the
  // time-out is left to end the wait.
  UI_Advertise* screen = UI::Show<UI_Advertise>(nullptr);
  ASSERT_TRUE(screen);
  screen->_onResult = Record();
  // The check brackets the limit of 300 steps: nothing at 295, Fail by 305.
  Step(60 * 5 - 5);
  EXPECT_TRUE(results.empty());
  Step(10);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], UI_Advertise::Result::Fail);
  EXPECT_FALSE(FirstAdViewing());
}

TEST_F(AdvertiseTest, EveryFourthSkippableRequestShowsAnAdvertUnlessAPaidOneResetTheCount) {
  data().removeAdvertise = false;
  for (int call = 1; call <= 4; ++call) {
    // Calls 1 to 3 must answer before returning, as no step is run between the call and the check.
    size_t before = results.size();
    UI_Lobby::PlaySkippableAdvertise(Record());
    if (call < 4) {
      ASSERT_EQ(results.size(), before + 1) << call;
      EXPECT_EQ(results.back(), UI_Advertise::Result::Complete);
    } else {
      EXPECT_EQ(results.size(), before) << "the fourth waits for its advert";
      EXPECT_TRUE(Network().showing() || !UI::IsNullOrClose("UI_Advertise"));
    }
  }
  Step(60 * 3);
  EXPECT_EQ(results.size(), 4u);
  // The flag is used up by the next request, which answers at once and leaves the count at 0.
  UI_Lobby::playSkippableAdvertiseReset = true;
  UI_Lobby::PlaySkippableAdvertise(Record());
  EXPECT_EQ(results.size(), 5u);
  EXPECT_FALSE(UI_Lobby::playSkippableAdvertiseReset);
  EXPECT_EQ(UI_Lobby::playSkippableAdvertiseCount, 0);
}

TEST_F(AdvertiseTest, RewardedRequestsAlternateTheTwoNetworks) {
  for (int order : {1, 0, 1}) {
    UI_Lobby::PlayAdvertise(Record());
    EXPECT_EQ(UI_Lobby::playAdvertiseOrder, order);
    Step(60 * 3);
  }
  EXPECT_EQ(results.size(), 3u);
}

}  // namespace
