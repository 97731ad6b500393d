/*
 * Drives the manager by calling its event handlers directly, in place of a network. The fixture
 * freezes the clock, so that stamps and cool-downs can be compared to the exact second. Since the
 * manager never creates an interstitial or rewarded advert itself, tests that need an interstitial
 * put a HeldAd into the public field. Results are read from the callbacks, the fields and the
 * captured log.
 */
#include "devtools/AdmobManager.h"

#include <gtest/gtest.h>

#include "devtools/Configs.h"
#include "engine/core/DateTime.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "services/platform/PlatformServices.h"

using State = AdmobManager::ADS_CALLBACK_STATE;

namespace {

class AdmobManagerTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set before the manager exists, so everything it stamps comes from this fixed time.
    engine::Clock::SetUtcNow(engine::DateTime(2026, 6, 1, 8, 0, 0));
    auto* go = new engine::GameObject("AdmobManager");
    manager = go->AddComponent<AdmobManager>();
  }
  void TearDown() override {
    // The manager goes while the engine fixture is still up, since its OnDestroy may use engine
    // services. Returning to the system clock keeps the frozen time out of later tests.
    engine::DestroyImmediate(manager->gameObject());
    engine::Clock::UseSystem();
    EngineTest::TearDown();
  }
  AdmobManager* manager = nullptr;
};

}  // namespace

TEST_F(AdmobManagerTest, BecomesTheInstanceAndLeavesWhenDestroyed) {
  EXPECT_EQ(AdmobManager::instance(), manager);
  auto* other = (new engine::GameObject("Second"))->AddComponent<AdmobManager>();
  EXPECT_EQ(AdmobManager::instance(), other);
  engine::DestroyImmediate(other->gameObject());
  // The first manager still lives but does not get the instance back: destroying the current one
  // leaves null.
  EXPECT_EQ(AdmobManager::instance(), nullptr);
}

TEST_F(AdmobManagerTest, InterstitialCoolDownsNeverOfferOne) {
  // Ages in seconds at the moment of the query, and whether the held interstitial is expected to
  // go.
  struct Case {
    int64_t sinceReward, sinceInterstitial;
    bool removeAds;
    bool destroys;
    const char* log;
  };
  // The first row is one second past both limits. The next two sit exactly on one limit each, 30
  // for the reward and 45 for the interstitial, and show that the limit still blocks. In the last,
  // both ages are long past, so only the remove-adverts flag can keep the interstitial.
  const Case cases[] = {
      {31, 46, false, true, nullptr},
      {30, 46, false, false, "NOT Show    InterstitialAd"},
      {31, 45, false, false, "NOT Show AAAAAAAAAAAAAAAAAA  InterstitialAd"},
      {1000, 1000, true, false, nullptr},
  };
  for (auto& c : cases) {
    engine::PlayerPrefs::DeleteAll();
    if (c.removeAds) Configs::SetRemoveAd();
    // Without this, a message from an earlier case could satisfy the log check.
    logs.clear();
    int64_t now = Configs::GetTimeStamp();
    manager->timeLastShowReward = now - c.sinceReward;
    manager->timeLastShowIntertitial = now - c.sinceInterstitial;
    // Made anew for each case, because the one before may have destroyed it.
    manager->interstitialAd = std::make_unique<AdmobManager::HeldAd>();
    EXPECT_FALSE(manager->isInterstititalAds_Avaiable());
    EXPECT_EQ(manager->interstitialAd == nullptr, c.destroys) << c.sinceReward << " " << c.sinceInterstitial;
    if (c.log) {
      EXPECT_TRUE(HasLog(engine::LogType::Log, c.log)) << c.log;
    }
  }
}

TEST_F(AdmobManagerTest, ResultsAlwaysReportSuccessOnce) {
  std::vector<State> rewards, interstitials;
  manager->ShowRewardAd_CallBack([&](State s) { rewards.push_back(s); }, "shop", 3);
  EXPECT_TRUE(rewards.empty()) << "showing shows nothing";
  EXPECT_FALSE(manager->isRewardAds_Avaiable());
  // The loaded event raises the flag, yet the query still refuses and lowers it again, as no
  // object is held.
  manager->HandleRewardedAdLoaded();
  EXPECT_TRUE(manager->isRewardAd_Loaded);
  EXPECT_FALSE(manager->isRewardAds_Avaiable()) << "no rewarded advert is ever made";
  EXPECT_FALSE(manager->isRewardAd_Loaded);
  // The amount is a double, so the expected "5 coins" below also covers the trimming of decimals.
  manager->HandleUserEarnedReward(5, "coins");
  EXPECT_EQ(rewards, (std::vector<State>{State::SUCCESS}));
  EXPECT_EQ(manager->timeLastShowReward, Configs::GetTimeStamp());
  EXPECT_TRUE(HasLog(engine::LogType::Log, "HandleRewardedAdRewarded event received for 5 coins"));

  manager->ShowInterstitialAd_CallBack([&](State s) { interstitials.push_back(s); });
  manager->interstitialAd = std::make_unique<AdmobManager::HeldAd>();
  // Moves the time on, so the interstitial's stamp must be taken at the close rather than at the
  // start of the test.
  engine::Clock::Advance(engine::TimeSpan::FromSeconds(7));
  manager->HandleOnAdClosed_InterstitialAd();
  EXPECT_EQ(interstitials, (std::vector<State>{State::SUCCESS}));
  EXPECT_EQ(manager->interstitialAd, nullptr);
  EXPECT_EQ(manager->timeLastShowIntertitial, Configs::GetTimeStamp());
  EXPECT_TRUE(HasLog(engine::LogType::Log, "HandleOnAdClosed_InterstitialAd event received"));

  // Both are set up first, so that the start-up report has something to clear.
  manager->isRewardAd_Loaded = true;
  manager->interstitialAd = std::make_unique<AdmobManager::HeldAd>();
  manager->HandleInitCompleteAction(true);
  EXPECT_FALSE(manager->isRewardAd_Loaded);
  EXPECT_EQ(manager->interstitialAd, nullptr);
}

TEST_F(AdmobManagerTest, BannerWaitsForTheRemoveAdsFlag) {
  manager->Banner_Android_ID = "banner-unit";
  manager->Init_Banner();
  ASSERT_NE(manager->bannerView, nullptr);
  EXPECT_EQ(manager->bannerView->adUnitId, "banner-unit");
  EXPECT_FALSE(manager->bannerView->loaded) << "the banner is never asked to load";
  manager->ShowBannerAd();
  EXPECT_TRUE(manager->bannerView->shown);
  // The shown flag is the manager's own record; the local network still reports no visible banner.
  EXPECT_FALSE(PlatformServices::Get().localAds().IsVisible(AdFormat::SecondBanner));
  manager->DestroyBanner();
  EXPECT_EQ(manager->bannerView, nullptr);

  // Set once the first banner is gone, so a banner found afterwards could only come from the new
  // request.
  Configs::SetRemoveAd();
  manager->Request_Banner();
  EXPECT_EQ(manager->bannerView, nullptr);
  manager->ShowBannerAd();  // nothing to show
  EXPECT_EQ(manager->bannerView, nullptr);
}
