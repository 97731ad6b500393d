/*
 * Drives the advert wrapper against a simulated local ad network and checks what the player and
 * the calling game code would notice: which advert appears, how often callbacks run, and what
 * happens to clocks and the time scale. Tests start the wrapper through the fixture, make a show
 * call or a focus change, then step frames by hand until the advert opens and closes. Engine time,
 * real frame time and the wall clock are moved separately, because cool-downs, popup waits and
 * app-open limits each depend on a different one. Table-driven tests reset the engine before each
 * case, so no state carries over between rows.
 */
#include "services/AdmobAds.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "services/AdBreakBox.h"
#include "services/AppOpenAdManager.h"
#include "services/FakeLoading.h"
#include "services/PopupDelayInter.h"
#include "services/RemoteConfigController.h"
#include "services/ServicesTestKit.h"
#include "services/UseProfile.h"

using namespace engine;

namespace {

// Settings and the purchase flag are written before the wrapper exists, since start-up reads them.
// Show calls then go through the wrapper, while the local network reports what is on screen and
// how often it was displayed.
class AdmobAdsTest : public ServicesTest {
 protected:
  // The wrapper started, its networks ready and every format loaded (1 s of frames).
  AdmobAds* Ads(const nlohmann::json& ads = nlohmann::json::object(), bool removed = false, bool online = true) {
    // Must come before Init, because the fill rates and the online state decide which formats load
    // during the start-up frames.
    UseServiceSettings(dataDir, {{"ads", ads}, {"online", online ? "on" : "off"}});
    PlayerPrefs::SetInt("REMOVE_ADS", removed ? 1 : 0);
    auto* go = new GameObject("Services");
    // Keeps the wrapper alive across scene loads, so a test that changes the scene can go on using
    // the pointer it got here.
    DontDestroyOnLoad(go);
    auto* wrapper = go->AddComponent<AdmobAds>();
    go->AddComponent<AppOpenAdManager>();
    wrapper->Init();
    // Sixty default frames make one second. Tests that compute a clock's value have to add this
    // second to their own waiting.
    Step(60);
    return wrapper;
  }
  LocalAdNetwork& Network() { return PlatformServices::Get().localAds(); }
  // Steps until a full-screen advert is on screen (at most 2 s); what it is.
  std::optional<AdFormat> StepUntilShown() {
    // Returns without stepping when an advert is already up, so it can also be used for adverts
    // that open inside the call. When nothing appears, the full 120 frames pass and the result is
    // empty.
    for (int i = 0; i < 120 && !Network().showing(); ++i) Step();
    return Network().showing();
  }
  void StepUntilClosed() {
    // Gives up after 600 frames, or 10 s, without reporting it, so the assertions that follow have
    // to notice an advert that is still open.
    for (int i = 0; i < 600 && Network().showing(); ++i) Step();
  }
  using Show = bool (AdmobAds::*)(bool, const std::string&, AdmobAds::Action, AdmobAds::Action, const std::string&,
                                  bool, AdmobAds::Action);
};

// A three-second placeholder: long enough to look at while it shows.
const nlohmann::json kTimed = {{"interstitial", {{"displayTime", 3}}},
                                {"rewarded", {{"displayTime", 3}}},
                                {"appOpen", {{"displayTime", 3}}}};

// Runs the same five situations for three families, 15 runs in all. The return value is false only
// when adverts are removed; a call refused by the cool-down still returns true and raises
// isShowPopupAd instead.
TEST_F(AdmobAdsTest, EachInterstitialFamilyFollowsItsOwnClockAndCallsBackOnce) {
  struct Operation {
    const char* name;
    const char* delayKey;
    Show show;
  };
  // Pairs each show method with the remote key that sets its own limit. The order matters, because
  // the clock check further down picks the counter by position in this array.
  const Operation operations[] = {{"general", "delay_show_initi_ads", &AdmobAds::ShowInterstitial},
                                  {"back", "delay_show_inter_back", &AdmobAds::ShowInterstitialBack},
                                  {"crash", "delay_show_inter_die", &AdmobAds::ShowInterstitialDie}};
  struct Case {
    const char* name;
    bool removed, immediate;
    double waited;            // engine seconds after start-up
    const char* remoteDelay;  // the family's limit, or null for the default 15 s
    bool result, shown, popupFlag;
  };
  // The one-second start-up adds to the wait: 10 gives about 11 s, under the default 15, and 17
  // gives about 18 s, over 15 but still under the remote 20. The immediate case asks after about 3
  // s and is served all the same.
  const Case cases[] = {
      {"adverts removed", true, true, 30, nullptr, false, false, false},
      {"inside the cool-down", false, false, 10, nullptr, true, false, true},
      {"after the cool-down", false, false, 17, nullptr, true, true, false},
      {"immediate", false, true, 2, nullptr, true, true, false},
      {"remote cool-down", false, false, 17, "20", true, false, true},
  };
  for (const Operation& op : operations)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(op.name) + ": " + c.name);
      engine::ResetEngine();
      AdmobAds* ads = Ads(nlohmann::json::object(), c.removed);
      if (c.remoteDelay) PublishRemoteConfig({{op.delayKey, c.remoteDelay}});
      // Steps of a third of a second cover the wait in few frames: 17 s becomes 51 steps.
      Step(static_cast<int>(c.waited * 3), 1.0 / 3);
      int closed = 0;
      EXPECT_EQ((ads->*op.show)(c.immediate, "close_box", [&] { ++closed; }, nullptr, "", false, nullptr), c.result);
      EXPECT_EQ(ads->isShowPopupAd, c.popupFlag);
      // When nothing is shown, the callback has already run by the time the call returns.
      // Otherwise it waits for the advert to close, and the later check for exactly 1 catches a
      // second run.
      EXPECT_EQ(closed, c.shown ? 0 : 1) << "at once when nothing is shown";
      std::optional<AdFormat> shown = StepUntilShown();
      EXPECT_EQ(shown.has_value(), c.shown);
      if (shown) {
        EXPECT_EQ(Network().showingPlacement(), "close_box");
      }
      StepUntilClosed();
      Step(2);
      EXPECT_EQ(closed, 1);
      // Selects the family's own counter through a pointer to member, by comparing the address of
      // the current operation with the array's first two entries.
      float clock = ads->*(&op == &operations[0] ? &AdmobAds::countdownAds
                           : &op == &operations[1] ? &AdmobAds::countdownAdsBack
                                                   : &AdmobAds::countdownAdsDie);
      // After a close only a few frames have passed, so a restarted clock reads well under 1. In
      // the refused cases, the two seconds spent looking for an advert are added to a clock that
      // kept running.
      EXPECT_EQ(clock < 1, c.shown) << "reset only by an advert of its family that closed";
    }
}

// Shows that the clocks are independent: closing a back interstitial restarts the back clock and
// leaves the general one running. Five seconds later the back family is therefore refused while
// the general family is served.
TEST_F(AdmobAdsTest, ABackInterstitialFiveSecondsAfterTheLastOneEndsAtOnceWhileTheGeneralClockDecidesItsOwn) {
  AdmobAds* ads = Ads();
  Step(60, 0.3);  // 18 s: every clock has passed its 15 s
  int closed = 0;
  ads->ShowInterstitialBack(false, "Lobby", [&] { ++closed; });
  ASSERT_TRUE(StepUntilShown());
  StepUntilClosed();
  ASSERT_EQ(closed, 1);
  // 50 steps of 0.1 s put the back clock at about 5, well below its 15 s limit.
  Step(50, 0.1);  // 5 s later
  ads->ShowInterstitialBack(false, "Lobby", [&] { ++closed; });
  EXPECT_EQ(closed, 2) << "at once";
  EXPECT_TRUE(ads->isShowPopupAd);
  EXPECT_FALSE(ads->interstitialPending());
  ads->ShowInterstitial(false, "race", [&] { ++closed; });
  EXPECT_TRUE(ads->interstitialPending()) << "the general clock has run for 23 s";
  EXPECT_EQ(StepUntilShown(), AdFormat::Interstitial);
  EXPECT_EQ(Network().showingPlacement(), "race");
}

// Follows one interstitial from the popup to the flag that outlasts it. The time scale goes from
// 0.25 to 1 for the popup, to 0 for the advert, and back to 0.25 on closing, so the value from
// before the popup has to be remembered through both steps.
TEST_F(AdmobAdsTest, AnImmediateInterstitialComesAfterHalfASecondStopsTimeAndGivesTheTimeScaleBack) {
  AdmobAds* ads = Ads(kTimed);
  ads->ShowMRec();
  ASSERT_TRUE(Network().IsVisible(AdFormat::MRec));
  // Set so that the medium rectangle, which is hidden for the popup, is brought back after the
  // close.
  AdmobAds::isMustShowMrec = true;
  Time::set_timeScale(0.25f);  // a tutorial's slow motion
  int adsInDay = UseProfile::NumberOfAdsInDay();
  std::vector<std::string> calls;
  ads->ShowInterstitial(true, "next_level_campain", [&] {
    calls.push_back("first");
    // Chained from inside the first callback. The second network is off by default, so this call
    // shows nothing and runs its callback at once, which puts "second" directly after "first".
    ads->ShowInterstitialAd(true, [&] { calls.push_back("second"); }, "", "");
  });
  EXPECT_TRUE(PopupDelayInter::IsOpen());
  EXPECT_FALSE(Network().IsVisible(AdFormat::MRec)) << "the views stand aside";
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the popup counts in full time";
  // The popup waits half a second, or 30 frames. After 24 nothing may show, and at 31 the advert
  // must be up.
  Step(24);  // 0.4 s
  EXPECT_FALSE(Network().showing());
  Step(7);
  ASSERT_EQ(Network().showing(), AdFormat::Interstitial);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(UseProfile::NumberOfAdsInDay(), adsInDay + 1);
  float clock = ads->countdownAdsBack;
  Step(60);
  EXPECT_FLOAT_EQ(ads->countdownAdsBack, clock) << "clocks stand still at time scale 0";
  EXPECT_TRUE(calls.empty());
  // About one of the three seconds has passed although the time scale is 0, so the advert counts
  // real time while the cool-down clocks stand still.
  EXPECT_GT(Network().countdown(), 1.5);
  Step(150);
  EXPECT_FALSE(Network().showing());
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f) << "the slow motion survives the advert";
  EXPECT_LT(ads->countdownAds, 0.5f) << "the general clock starts again";
  EXPECT_FALSE(PopupDelayInter::IsOpen());
  EXPECT_TRUE(Network().IsVisible(AdFormat::MRec)) << "the medium rectangle comes back";
  EXPECT_TRUE(ads->_isShowingAds);
  // Fifty steps of 0.1 s are 5 real seconds, and at scale 0.25 they make 1.25 engine seconds, just
  // past the one-second delay before the flag clears.
  Step(50, 0.1);  // a second of the slowed engine time
  EXPECT_FALSE(ads->_isShowingAds) << "cleared a second after the close";
  // The flag belongs to the class, not to this wrapper, so the test puts it back itself.
  AdmobAds::isMustShowMrec = false;
}

// A call made while another interstitial is pending is turned away with its own callback. It must
// not replace the first caller's callback or close the popup that the first advert is still
// waiting behind.
TEST_F(AdmobAdsTest, TwoCallsWithinHalfASecondEachGetTheirCallbackOnceAndOneAdvertShows) {
  AdmobAds* ads = Ads();
  int first = 0, second = 0;
  ads->ShowInterstitial(true, "quit_level_campain", [&] { ++first; });
  Step(12);  // 0.2 s: the first is still behind the popup
  ads->ShowInterstitialBack(true, "OnClickContinue", [&] { ++second; });
  EXPECT_EQ(second, 1) << "at once";
  EXPECT_TRUE(PopupDelayInter::IsOpen()) << "the first advert is still to come";
  ASSERT_TRUE(StepUntilShown());
  EXPECT_EQ(Network().showingPlacement(), "quit_level_campain");
  StepUntilClosed();
  Step(60);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Network().displays(AdFormat::Interstitial), 1);
}

// With a fill rate of 0 no interstitial ever loads. The caller must be released at once, and the
// clock must keep its value, since restarting it would cost the player's next eligible moment
// without an advert having been seen.
TEST_F(AdmobAdsTest, AnInterstitialThatIsNotReadyCallsBackAtOnceAsksForOneAndKeepsTheClock) {
  AdmobAds* ads = Ads({{"interstitial", {{"fillRate", 0}}}});
  Step(60, 0.3);
  int loads = Network().loadsAsked(AdFormat::Interstitial);
  int closed = 0;
  ads->ShowInterstitialDie(false, "player_die", [&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(ads->isShowPopupAd);
  EXPECT_GT(ads->countdownAdsDie, 15);
  // Six seconds in all, enough for at least one retry at the 3 s interval.
  Step(60, 0.1);  // the retry comes 3 s after each failure
  EXPECT_GT(Network().loadsAsked(AdFormat::Interstitial), loads);
  EXPECT_FALSE(StepUntilShown());
}

// A display that fails has no close event, so the failure path must do the same cleaning up: run
// the callback, drop the pending state, restore the time scale and remove the popup.
TEST_F(AdmobAdsTest, AFailedDisplayCallsBackOnceAndClearsTheShowingFlag) {
  AdmobAds* ads = Ads();
  Network().QueueOutcome(AdFormat::Interstitial, AdOutcome::DisplayFails);
  int closed = 0;
  Time::set_timeScale(0.5f);
  ads->ShowInterstitial(true, "race", [&] { ++closed; });
  // Forty frames cover the popup's 30-frame wait and leave a few for the failure to arrive.
  Step(40);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads->_isShowingAds);
  EXPECT_FALSE(ads->interstitialPending());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_FALSE(PopupDelayInter::IsOpen()) << "the chain ended without a callback to close it";
}

// A true result means that something was shown, not that the reward was earned: closing early
// returns true but yields only "close". Where nothing can be displayed, "not loaded" is the single
// callback.
TEST_F(AdmobAdsTest, RewardedVideosPayOnlyWhenWatchedAndEveryPathCallsBackOnce) {
  struct Case {
    const char* name;
    nlohmann::json ads;
    std::optional<AdOutcome> outcome;  // of the rewarded video
    bool offline, removed;
    bool result;
    std::vector<std::string> calls;
    std::optional<AdFormat> shown;
  };
  const nlohmann::json noVideo = {{"rewarded", {{"fillRate", 0}}}};
  const nlohmann::json nothing = {{"rewarded", {{"fillRate", 0}}}, {"interstitial", {{"fillRate", 0}}}};
  // An empty outcome leaves the network's default, a video watched to its end. With no video
  // loaded an interstitial takes its place and pays the reward too, but not when adverts have been
  // removed.
  const Case cases[] = {
      {"watched to the end", {}, std::nullopt, false, false, true, {"reward", "close"}, AdFormat::Rewarded},
      {"closed early", {}, AdOutcome::CloseEarly, false, false, true, {"close"}, AdFormat::Rewarded},
      {"failed to display", {}, AdOutcome::DisplayFails, false, false, false, {"not loaded"}, std::nullopt},
      {"interstitial instead", noVideo, std::nullopt, false, false, true, {"reward", "close"}, AdFormat::Interstitial},
      {"interstitial instead, adverts removed", noVideo, std::nullopt, false, true, false, {"not loaded"},
       std::nullopt},
      {"nothing to show", nothing, std::nullopt, false, false, false, {"not loaded"}, std::nullopt},
      {"offline", {}, std::nullopt, true, false, false, {"not loaded"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ResetEngine();
    AdmobAds* ads = Ads(c.ads, c.removed, !c.offline);
    if (c.outcome) Network().QueueOutcome(AdFormat::Rewarded, *c.outcome);
    // Ten lies between the two readings tested below: a restarted clock ends under 5, an untouched
    // one stays above it. It is also under the 15 s cool-down, and the substitute interstitial
    // shows even so.
    ads->countdownAds = 10;
    std::vector<std::string> calls;
    bool result = ads->ShowVideoReward([&] { calls.push_back("reward"); }, [&] { calls.push_back("not loaded"); },
                                       [&] { calls.push_back("close"); }, " ");
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(StepUntilShown(), c.shown);
    StepUntilClosed();
    // A second and a half is longer than the one-second delay after which _isShowingAds clears.
    Step(90);
    EXPECT_EQ(calls, c.calls);
    // A reward comes first in the list whenever there is one. The empty check guards the index,
    // and a video closed early counts as unpaid, so its clock runs on.
    bool paid = !calls.empty() && calls[0] == "reward";
    EXPECT_EQ(ads->countdownAds < 5, paid) << "a paid video, or the interstitial in its place, restarts the clock";
    EXPECT_FALSE(ads->rewardPending());
    EXPECT_FALSE(ads->_isShowingAds);
  }
}

// Rewarded videos open inside the call, without the popup's half second. A second request during
// playback is refused through its own "not loaded" callback and leaves the first one's callbacks
// in place.
TEST_F(AdmobAdsTest, AVideoPaysAtItsRewardEventAndClosesAtItsHiddenEvent) {
  AdmobAds* ads = Ads(kTimed);
  std::vector<std::string> calls;
  ASSERT_TRUE(ads->ShowVideoReward([&] { calls.push_back("reward"); }, nullptr, [&] { calls.push_back("close"); },
                                   ""));
  ASSERT_EQ(Network().showing(), AdFormat::Rewarded);
  Step(60);
  EXPECT_TRUE(calls.empty()) << "nothing while it plays";
  EXPECT_FALSE(ads->ShowVideoReward(nullptr, [&] { calls.push_back("second not loaded"); }, nullptr, ""))
      << "one video at a time";
  StepUntilClosed();
  EXPECT_EQ(calls, (std::vector<std::string>{"second not loaded", "reward", "close"}));
  std::vector<nlohmann::json> lines = Lines("ads");
  std::vector<std::string> kinds;
  // Loading lines are filtered out because the wrapper may load again around the show; the order
  // that matters is that of the show itself, with the reward before the hide.
  for (auto& j : lines)
    if (j.value("format", "") == "rewarded" && j.value("kind", "") != "load" && j.value("kind", "") != "loaded")
      kinds.push_back(j.value("kind", ""));
  EXPECT_EQ(kinds, (std::vector<std::string>{"show", "displayed", "paid", "reward", "hidden"}));
}

// Banners depend only on whether adverts are removed: they appear even when the rectangle is
// switched off or has not loaded. Calling ShowMRec twice counts as one display, and a hide in
// between makes it count again.
TEST_F(AdmobAdsTest, TheMediumRectangleShowsOnceWhenItMayAndBringsTheBanners) {
  struct Case {
    const char* name;
    bool enabled, removed;
    nlohmann::json ads;
    bool shown;
  };
  const Case cases[] = {{"shown", true, false, {}, true},
                        {"switched off", false, false, {}, false},
                        {"not loaded", true, false, {{"mrec", {{"fillRate", 0}}}}, false},
                        {"adverts removed", true, true, {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ResetEngine();
    UseServiceSettings(dataDir, {});
    PublishRemoteConfig({{"enable_mrec", c.enabled}});
    AdmobAds* ads = Ads(c.ads, c.removed);
    ads->isEnableMrec = c.enabled;  // read at start-up, before the published values could count
    ads->ShowMRec();
    ads->ShowMRec();
    EXPECT_EQ(ads->isShowingMRec, c.shown);
    EXPECT_EQ(Network().IsVisible(AdFormat::MRec), c.shown);
    EXPECT_EQ(Network().displays(AdFormat::MRec), c.shown ? 1 : 0) << "the second call does nothing";
    EXPECT_EQ(Network().IsVisible(AdFormat::Banner), !c.removed);
    // Runs in the cases that showed nothing as well, so hiding must also cope with a rectangle
    // that is not up.
    ads->HideMRec();
    EXPECT_FALSE(ads->isShowingMRec);
    EXPECT_FALSE(Network().IsVisible(AdFormat::MRec));
    ads->ShowMRec();
    EXPECT_EQ(Network().displays(AdFormat::MRec), c.shown ? 2 : 0) << "shown again after a hide";
  }
}

// The popup comes before this advert only when isShowPopupAd is set, meaning that the main
// network's last call showed nothing; otherwise the advert opens directly. A failed opening still
// restarts timeCounsAdNew, unlike being switched off, which leaves it alone.
TEST_F(AdmobAdsTest, TheSecondNetworksInterstitialFollowsItsSwitchAndAlwaysClosesThePopup) {
  struct Case {
    const char* name;
    nlohmann::json remote;
    bool viaPopup;  // the last main-network call showed nothing
    std::optional<AdOutcome> outcome;
    bool shown, clockReset;
  };
  const Case cases[] = {
      {"switched off", nlohmann::json::object(), false, std::nullopt, false, false},
      {"switched on", {{"enable_inter_ads_new", true}}, false, std::nullopt, true, true},
      {"switched on, after the popup", {{"enable_inter_ads_new", true}}, true, std::nullopt, true, true},
      {"switched on, fails to open", {{"enable_inter_ads_new", true}}, false, AdOutcome::DisplayFails, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ResetEngine();
    AdmobAds* ads = Ads();
    PublishRemoteConfig(c.remote);
    if (c.outcome) Network().QueueOutcome(AdFormat::SecondInterstitial, *c.outcome);
    ads->isShowPopupAd = c.viaPopup;
    int closed = 0;
    ads->ShowInterstitialAd(true, [&] { ++closed; }, "", "");
    // Read straight after the call, before any frame runs, because the popup is put up
    // synchronously.
    EXPECT_EQ(PopupDelayInter::IsOpen(), c.shown && c.viaPopup);
    EXPECT_EQ(StepUntilShown() == AdFormat::SecondInterstitial, c.shown);
    StepUntilClosed();
    Step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(PopupDelayInter::IsOpen());
    EXPECT_EQ(ads->timeCounsAdNew < 5, c.clockReset);
  }
}

// The wait for the advert must not depend on the popup object surviving. If it did, destroying the
// popup would leave the call pending, and neither its callback nor later advert calls would be
// served.
TEST_F(AdmobAdsTest, ASecondNetworkInterstitialWhosePopupGoesWithTheSceneStillCallsBackOnceAndEndsItsWait) {
  AdmobAds* ads = Ads();
  PublishRemoteConfig({{"enable_inter_ads_new", true}});
  ads->isShowPopupAd = true;
  int closed = 0;
  ads->ShowInterstitialAd(true, [&] { ++closed; }, "", "");
  ASSERT_TRUE(PopupDelayInter::IsOpen());
  Step(6);  // 0.1 s into the popup's wait, the scene changes and takes the popup with it
  // Stands in for a scene change: the popup disappears at once, with about 0.4 s of its half
  // second still to run.
  DestroyImmediate(PopupDelayInter::instance->gameObject());
  EXPECT_EQ(StepUntilShown(), AdFormat::SecondInterstitial) << "the advert comes all the same";
  StepUntilClosed();
  Step(60);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads->secondPending());
  int later = 0;
  ads->ShowInterstitial(true, "race", [&] { ++later; });
  EXPECT_TRUE(ads->interstitialPending()) << "the next advert call is served";
  EXPECT_EQ(StepUntilShown(), AdFormat::Interstitial);
  StepUntilClosed();
  Step(2);
  EXPECT_EQ(later, 1);
}

// The start-up interstitial follows the same switch as every other one of the
// second network: off by default, and when on it comes right after launch.
TEST_F(AdmobAdsTest, TheStartUpInterstitialFollowsTheSwitchAndComesThroughThePopupRightAfterLaunch) {
  struct Case {
    const char* name;
    nlohmann::json remote;
    bool shown;
  };
  const Case cases[] = {
      {"by default", nlohmann::json::object(), false},
      {"switched on", {{"enable_inter_ads_new", true}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ResetEngine();
    AdmobAds* ads = Ads();
    PublishRemoteConfig(c.remote);
    int closed = 0;
    EXPECT_TRUE(ads->ShowOneInterstitialAd(true, [&] { ++closed; }, "", ""));
    EXPECT_EQ(PopupDelayInter::IsOpen(), c.shown);
    EXPECT_EQ(StepUntilShown() == AdFormat::SecondInterstitial, c.shown);
    StepUntilClosed();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(PopupDelayInter::IsOpen());
  }
}

// Chains the second network's interstitial to the close of the first, so that one run produces
// revenue from several formats, then looks for the expected pairs in the attribution log.
TEST_F(AdmobAdsTest, RevenueOfEachFormatReachesAttributionAsItsTableSays) {
  AdmobAds* ads = Ads();
  PublishRemoteConfig({{"enable_inter_ads_new", true}});
  ads->ShowMRec();
  ads->ShowInterstitial(true, "race", [ads] { ads->ShowInterstitialAd(true, nullptr, "", ""); });
  Step(120);
  EXPECT_EQ(Network().displays(AdFormat::Interstitial), 1);
  EXPECT_EQ(Network().displays(AdFormat::SecondInterstitial), 1) << "the second network's follows the first";
  std::vector<std::pair<std::string, std::string>> seen;  // (placement, mediation network)
  for (auto& line : Lines("attribution", "ad_revenue"))
    seen.emplace_back(line["parameters"].value("placement", ""), line.value("monetization_network", ""));
  // Looks for one matching pair anywhere in the log, so neither the order of the lines nor extra
  // ones matter.
  auto has = [&](const std::string& placement, const std::string& mediation) {
    return std::find(seen.begin(), seen.end(), std::make_pair(placement, mediation)) != seen.end();
  };
  // The interstitial was requested with "race", yet its revenue is filed under the network's name.
  EXPECT_TRUE(has(LocalAdNetwork::MAIN_NETWORK_NAME, "Max")) << "the main network's interstitial and banner";
  EXPECT_TRUE(has("mrec", "Max"));
  EXPECT_TRUE(has("inter", "Admob"));
}

// The cover's template, as the application root's scene sets it.
FakeLoading* CoverTemplate() {
  GameObject* root = Resources::TemplateRoot(Resources::Load<Prefab>("UI/Popups/FakeLoading"));
  return root ? root->GetComponent<FakeLoading>() : nullptr;
}

// A return from another application: the window loses and then gains the focus.
void ReturnToTheGame() {
  Application::SetWindowFocused(false);
  Application::SetWindowFocused(true);
}

// The 30 s limit is measured on the wall clock, which is why the test moves Clock instead of
// stepping frames: 10 s after the first advert a return is ignored, and after 21 more, 31 in all,
// the cover appears again.
TEST_F(AdmobAdsTest, AReturnToTheGameShowsTheCoverThenAnAppOpenAdvertAtMostOnceInThirtySeconds) {
  Clock::SetUtcNow(DateTime(2024, 5, 1, 12, 0, 0));
  AdmobAds* ads = Ads(kTimed);
  ads->windowLoadPrefab = CoverTemplate();
  ASSERT_TRUE(ads->windowLoadPrefab);
  Time::set_timeScale(0.5f);
  ReturnToTheGame();
  ASSERT_TRUE(ads->windowLoad) << "the cover is up";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(ads->OpenAdsAvaliable());
  ReturnToTheGame();  // while the cover is up
  // 32 frames are about 0.53 s. The cover itself has stopped engine time, so its half second can
  // only be counted in real time.
  Step(32);           // the cover's half second of real time
  EXPECT_FALSE(ads->windowLoad) << "gone after its turn";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "given back as it was";
  EXPECT_EQ(Network().showing(), AdFormat::AppOpen);
  StepUntilClosed();
  // 2.5 s at scale 0.5 give 1.25 engine seconds, enough for _isShowingAds to clear. While it is
  // set a return is ignored, and the next check would pass for that reason and not because of the
  // 30 s limit.
  Step(150);
  EXPECT_FALSE(ads->_isShowingAds);
  Clock::Advance(TimeSpan::FromSeconds(10));
  ReturnToTheGame();
  EXPECT_FALSE(ads->windowLoad) << "within 30 s of the last one";
  Clock::Advance(TimeSpan::FromSeconds(21));
  ReturnToTheGame();
  EXPECT_TRUE(ads->windowLoad) << "31 s after the last one";
  std::vector<nlohmann::json> states = Lines("ads", "app_state");
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states[0].value("state", ""), "background");
  EXPECT_EQ(states[1].value("state", ""), "foreground");
}

TEST_F(AdmobAdsTest, TheSecondNetworksAppOpenAdvertBehindTheCoverGivesBackTheScaleFromBeforeTheCover) {
  Clock::SetUtcNow(DateTime(2024, 5, 1, 12, 0, 0));
  // The main network has no app-open advert: the second network's comes behind the cover.
  AdmobAds* ads = Ads({{"appOpen", {{"fillRate", 0}}}, {"secondAppOpen", {{"displayTime", 3}}}});
  ads->windowLoadPrefab = CoverTemplate();
  Time::set_timeScale(0.5f);
  ReturnToTheGame();
  ASSERT_TRUE(ads->windowLoad);
  Step(32);
  EXPECT_FALSE(ads->windowLoad) << "the cover has gone";
  ASSERT_EQ(Network().showing(), AdFormat::SecondAppOpen);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "time stands while the advert shows";
  StepUntilClosed();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the scale from before the cover, not the cover's stop";
}

// Each row breaks a single condition and leaves the others fulfilled, so a cover that appears
// points to the check that failed.
TEST_F(AdmobAdsTest, NoCoverBeforeTheSecondNetworkInLoadingScenesWhileAnAdvertShowsOrWithAdvertsRemoved) {
  struct Case {
    const char* name;
    bool removed, initDone, showing;
    const char* scene;
  };
  const Case cases[] = {{"adverts removed", true, true, false, "Lobby"},
                        {"before the second network", false, false, false, "Lobby"},
                        {"an advert on screen", false, true, true, "Lobby"},
                        {"loading scene", false, true, false, "LoadingInit"},
                        {"boot loading", false, true, false, "Loading"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ResetEngine();
    AdmobAds* ads = Ads(nlohmann::json::object(), c.removed);
    ads->windowLoadPrefab = CoverTemplate();
    // The scene has to exist as content before it can be loaded; it is empty because only its name
    // matters to the wrapper.
    WriteContent("Scenes/" + std::string(c.scene) + ".json", R"({"objects": []})");
    UseTestContent();
    ASSERT_TRUE(SceneManager::LoadScene(c.scene));
    Step();
    // Forced after start-up and the scene load, so that neither can overwrite the state under
    // test. The showing flag is set without a real advert, which is why the network can still be
    // expected to show nothing at the end.
    AdmobAds::isAdmobInitDone = c.initDone;
    ads->_isShowingAds = c.showing;
    ReturnToTheGame();
    EXPECT_FALSE(ads->windowLoad);
    // Outlasts the cover's half second, so an advert that came without its cover would be noticed
    // too.
    Step(60);
    EXPECT_FALSE(Network().showing());
  }
}

// Both offsets are taken from the recorded load time, so 3.9 h and 4.1 h fall on either side of
// the limit. Asking for an expired advert starts a new load, and the replacement is usable a
// second later.
TEST_F(AdmobAdsTest, TheSecondNetworksAppOpenAdvertIsKeptForFourHours) {
  Clock::SetUtcNow(DateTime(2024, 5, 1, 12, 0, 0));
  AdmobAds* ads = Ads(nlohmann::json::object());
  AppOpenAdManager* appOpen = ads->GetComponent<AppOpenAdManager>();
  ASSERT_TRUE(appOpen->IsAdAvailable()) << "loaded when the second network started";
  DateTime loaded = appOpen->loadTime;
  Clock::SetUtcNow(loaded + TimeSpan::FromHours(3.9));
  EXPECT_TRUE(appOpen->IsAdAvailable());
  Clock::SetUtcNow(loaded + TimeSpan::FromHours(4.1));
  EXPECT_FALSE(appOpen->IsAdAvailable());
  appOpen->ShowAdIfAvailable();
  EXPECT_FALSE(Network().showing()) << "an old advert is reloaded, not shown";
  Step(60);
  ASSERT_TRUE(appOpen->IsAdAvailable());
  Time::set_timeScale(0.5f);
  appOpen->ShowAdIfAvailable();
  EXPECT_EQ(Network().showing(), AdFormat::SecondAppOpen);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  StepUntilClosed();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_FALSE(appOpen->isShowingAd);
}

// Runs the focus change and the tap through scripted input instead of direct calls. The cover
// rises at frame 3 and is gone about 30 frames later; the tap at frames 60 to 62 comes long before
// the advert's three seconds are over, so it must be the tap that closes it.
TEST_F(AdmobAdsTest, AnInputScriptReachesTheCoverAndTheAppOpenAdvertAndClosesIt) {
  Clock::SetUtcNow(DateTime(2024, 5, 1, 12, 0, 0));
  AdmobAds* ads = Ads(kTimed);
  ads->windowLoadPrefab = CoverTemplate();
  // Derived from the current screen size, so the scripted tap hits the close button at whatever
  // resolution the test runs.
  engine::Vector2 close = LocalAdNetwork::CloseRectOn(static_cast<float>(Screen::width()),
                                                      static_cast<float>(Screen::height()))
                              .center();
  // Away to another application and back, then the close button once the advert is up.
  WriteContent("return.json", "{\"events\": [{\"frame\": 1, \"focus\": false}, {\"frame\": 3, \"focus\": true}, "
                              "{\"frame\": 60, \"touch\": \"down\", \"x\": " + std::to_string(close.x) +
                              ", \"y\": " + std::to_string(close.y) + "}, {\"frame\": 62, \"touch\": \"up\", \"x\": " +
                              std::to_string(close.x) + ", \"y\": " + std::to_string(close.y) + "}]}");
  ScriptedInput script;
  ASSERT_TRUE(script.LoadJson(testContentDir + "/return.json"));
  Input::SetScriptedSource(&script);
  Step(5);
  EXPECT_TRUE(ads->windowLoad) << "the cover";
  Step(50);
  EXPECT_EQ(Network().showing(), AdFormat::AppOpen);
  Step(10);
  // The input system was given the address of a local object, so it is detached before that object
  // goes out of scope.
  Input::SetScriptedSource(nullptr);
  EXPECT_FALSE(Network().showing()) << "closed by the script's tap";
  // The default of true makes a missing field fail the check as well; false confirms that the
  // advert was closed before its end.
  EXPECT_EQ(Lines("ads", "hidden").back().value("watched", true), false);
}

// Tests the two popups on their own, without an advert wrapper. PopupDelayInter stays up after its
// callback until someone closes it, which the advert code has to do, whereas AdBreakBox takes
// itself down.
TEST_F(AdmobAdsTest, TheAdBreakPopupsCallBackOnceAfterTheirWaitAndOnlyTheSecondClosesItself) {
  struct Case {
    const char* name;
    void (*show)(AdBreakPopupBase::Action);
    bool (*open)();
    int waitFrames;
    bool staysOpen;
  };
  // The waits are 30 frames, half a second, and 60 frames, a full second. A missing box and an
  // inactive one both count as closed.
  const Case cases[] = {
      {"ad-break popup", &PopupDelayInter::ShowAdBreak, [] { return PopupDelayInter::IsOpen(); }, 30, true},
      {"ad-break box", &AdBreakBox::ShowAdBreak,
       [] { return AdBreakBox::instance && AdBreakBox::instance->gameObject()->activeSelf(); }, 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ResetEngine();
    Time::set_timeScale(0);  // a paused game: the popup counts all the same
    int called = 0;
    c.show([&] { ++called; });
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // Brackets the wait: two frames before its end nothing may have been called, and two frames
    // after it the callback must have run.
    Step(c.waitFrames - 2);
    EXPECT_EQ(called, 0);
    Step(4);
    EXPECT_EQ(called, 1);
    Step(60);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(c.open(), c.staysOpen);
  }
}

}  // namespace
