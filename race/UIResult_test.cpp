// The finish, result and thank-you popups of the result screen's canvas:
// the 50 coins paid once, the stars by place, the arrow's zones and the
// rewarded video that multiplies the coins.
#include "race/UIResult.h"

#include <gtest/gtest.h>

#include "core/stringTool.h"
#include "race/RaceTestFixture.h"
#include "race/UIRootResult.h"
#include "race/UIThankYou.h"
#include "race/UI_InGame_Result.h"
#include "services/platform/PlatformServices.h"

using namespace race_test;

namespace {

// The tests enable and click the popups themselves and step the game in between, with adverts
// played by the local network. Popups can return null, so callers assert on it first.
class PopupTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    StartRoot();
    Step(60);  // the ad network's first videos load
  }
  // The result screen's popups alone: the screen's own routine does not run.
  UIFinish* Popups() {
    UI_InGame_Result* screen = UI::Show<UI_InGame_Result>(nullptr);
    if (!screen) return nullptr;
    screen->set_enabled(false);
    return screen->uiRootResult ? screen->uiRootResult->uiFinish.get() : nullptr;
  }
  // The true argument lets the search find the result popup while it is still inactive.
  UIResult* ResultOf(UIFinish* finish) { return finish->BG_Result->GetComponentInChildren<UIResult>(true); }
  // Steps until no advert shows (the local network closes them by itself headless).
  void StepThroughAdvert() {
    // The limit of 600 steps lets a stuck advert end in failed expectations instead of a hang. The
    // first three steps never break, which gives the advert time to open.
    for (int i = 0; i < 600; ++i) {
      Step();
      if (i > 2 && !PlatformServices::Get().localAds().showing()) break;
    }
    Step(3);
  }
};

TEST_F(PopupTest, TheFinishPopupPaysItsCoinsOnceHoweverOftenItShows) {
  UIFinish* finish = Popups();
  ASSERT_TRUE(finish);
  int coin = data().coin.value();
  // Switching the popup off and on runs OnEnable again; only the paid flag keeps the sum at 50
  // instead of 150.
  for (int shown = 0; shown < 3; ++shown) {
    finish->gameObject()->SetActive(true);
    Step();
    finish->gameObject()->SetActive(false);
  }
  EXPECT_EQ(data().coin.value(), coin + UIFinish::COINS);
}

TEST_F(PopupTest, PlacesShowThreeTwoAndOneStarUpToElevenAndNoneBeyond) {
  // Places 11 and 12 lie on both sides of the limit, and 0 is the place used without a manager.
  for (auto [place, stars] : {std::pair{1, 3}, {2, 2}, {3, 1}, {11, 1}, {12, 0}, {0, 0}})
    EXPECT_EQ(UIFinish::StarCount(place), stars) << place;
}

TEST_F(PopupTest, TheArrowStoppedInAZoneAndAWatchedVideoPayThatMultipleInAll) {
  struct Case {
    float x;
    int total;
  };
  // The total covers both payments, so the coins are read before the finish popup shows: at x =
  // 300 it pays 50 and the video adds 100, 150 in all.
  for (const Case& c : {Case{300, 150}, Case{0, 250}, Case{350, 100}, Case{-300, 100}, Case{-100, 200}}) {
    SCOPED_TRACE(c.x);
    UIFinish* finish = Popups();
    ASSERT_TRUE(finish);
    int coin = data().coin.value();
    finish->gameObject()->SetActive(true);
    Step();
    finish->OnClickContinue();
    UIResult* result = ResultOf(finish);
    ASSERT_TRUE(result && result->gameObject()->activeInHierarchy());
    EXPECT_TRUE(result->isRunLucky);
    // The tween is paused first so that it cannot carry the arrow away from the case's x.
    // ShowTextReward is called by hand because no step runs before the click.
    result->moveTween->Pause();
    result->posArrowLucky->set_localPosition({c.x, 69, 0});
    result->ShowTextReward();
    result->OnclickReward();
    EXPECT_FALSE(result->isRunLucky) << "the arrow stops for the video";
    StepThroughAdvert();
    EXPECT_TRUE(result->isReward);
    EXPECT_EQ(data().coin.value(), coin + c.total);
    EXPECT_TRUE(result->btnClaim->gameObject()->activeSelf());
    EXPECT_FALSE(result->btnClickReward->gameObject()->activeSelf());
    EXPECT_EQ(result->txtTotal->text, "TOTAL EARNINGS X" + std::to_string(c.total / 50));
    result->OnclickClaim();
    ASSERT_TRUE(result->thankYou->gameObject()->activeSelf());
    EXPECT_EQ(result->thankYou->txtMoney->text, std::to_string(c.total));
    // Each case expects the finish popup to pay afresh, so the screen is closed and given time to
    // go before the next one.
    UI_InGame_Result::instance()->Close();
    Step(70);
  }
}

TEST_F(PopupTest, AVideoClosedBeforeItsRewardPaysNothingAndTheArrowSweepsOn) {
  UIFinish* finish = Popups();
  ASSERT_TRUE(finish);
  finish->gameObject()->SetActive(true);
  Step();
  finish->OnClickContinue();
  UIResult* result = ResultOf(finish);
  int coin = data().coin.value();
  // The outcome has to be queued before the click that uses it. The coins were read after the
  // finish popup paid, so the expected change is zero.
  PlatformServices::Get().localAds().QueueOutcome(AdFormat::Rewarded, AdOutcome::CloseEarly);
  result->OnclickReward();
  StepThroughAdvert();
  EXPECT_FALSE(result->isReward);
  EXPECT_EQ(data().coin.value(), coin);
  EXPECT_TRUE(result->isRunLucky);
  EXPECT_TRUE(result->btnClickReward->interactable);
  float x = result->posArrowLucky->localPosition().x;
  Step(5);
  EXPECT_NE(result->posArrowLucky->localPosition().x, x) << "sweeping again";
}

TEST_F(PopupTest, ZonesAreTestedInOrderAndAnArrowOutsideThemKeepsTheAmount) {
  struct Case {
    float x;
    int reward;
  };
  // The current amount of 77 is no multiple of 50, so getting it back proves that no zone matched.
  // Neighbours such as 303 and 302.9 test the two sides of an edge.
  for (const Case& c : {Case{399, 100}, Case{303, 100}, Case{302.9f, 150}, Case{195, 150}, Case{194, 200}, Case{85, 200},
                        Case{84, 250}, Case{-68, 250}, Case{-69, 200}, Case{-179, 200}, Case{-180, 150}, Case{-287, 150},
                        Case{-288, 100}, Case{-387, 100},
                        Case{-388, 77}, Case{400, 77}})
    EXPECT_EQ(UIResult::ZoneReward(c.x, 50, 77), c.reward) << c.x;
}

}  // namespace

namespace {

// The next road from the result popup: the road after the one raced is
// asked for, and its helmets are reported as a retention event.
TEST_F(PopupTest, TheNextRoadReportsItsHelmetsAsARetentionEvent) {
  UIFinish* finish = Popups();
  ASSERT_TRUE(finish);
  // The cursor stands on the first road, so the map needs at least two for the next one to exist.
  GameController::Instance()->idMap = 0;
  GameController::Instance()->idRoad = 0;
  GameData::CampaignData& second = data().campaignGroupDatas[0].amateurs[1];
  // Called directly on the hidden popup, which leaves out the interstitials that nextGamePlay may
  // show first.
  ResultOf(finish)->NextMap();
  EXPECT_EQ(GameController::Instance()->idRoad, 1);
  EXPECT_EQ(request().realRaceData, &second);
  std::string class_ = stringTool::ToLower(second.class_);
  EXPECT_EQ(CountLogs("IGAWorksHelper: retention use_helmet_campaign_" + class_), 1);
  EXPECT_EQ(request().adbrixRetentionName, "campaign_" + class_ + "_ama_1");
}

}  // namespace
