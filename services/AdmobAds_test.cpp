#include "services/AdmobAds.h"

#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "services/RemoteConfigController.h"

using namespace engine;

namespace {

class AdmobAdsTest : public EngineTest {
 protected:
  AdmobAds* Ads() {
    auto* ads = (new GameObject("Ads"))->AddComponent<AdmobAds>();
    ads->Init();
    return ads;
  }
};

// The back and the crash interstitials follow the same rules, each with its
// own cool-down and remote delay.
TEST_F(AdmobAdsTest, BackAndCrashInterstitialsEndInTheirCloseCallbackByTheirRules) {
  struct Case {
    const char* name;
    bool die;  // the crash interstitial, else the back one
    bool removed, immediate;
    double waited;  // real seconds since start-up
    const char* remoteDelay;  // "delay_show_inter_back" / "_die", or null for the default 15 s
    bool result;
    int requests;
  };
  const Case cases[] = {
      {"adverts removed", false, true, true, 30, nullptr, false, 0},
      {"inside the cool-down", false, false, false, 10, nullptr, true, 0},
      {"after the cool-down", false, false, false, 16, nullptr, true, 1},
      {"immediate", false, false, true, 1, nullptr, true, 1},
      {"remote cool-down", false, false, false, 16, "20", true, 0},
      {"crash, adverts removed", true, true, false, 30, nullptr, false, 0},
      {"crash, inside the countdown", true, false, false, 10, nullptr, true, 0},
      {"crash, after the countdown", true, false, false, 16, nullptr, true, 1},
      {"crash, remote countdown", true, false, false, 16, "20", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEngine();
    PlayerPrefs::SetInt("REMOVE_ADS", c.removed ? 1 : 0);
    if (c.remoteDelay) {
      RemoteConfigController::activatedValues[c.die ? "delay_show_inter_die" : "delay_show_inter_back"] =
          c.remoteDelay;
      RemoteConfigController::ReloadFirebaseKeys();
    }
    AdmobAds* ads = Ads();
    Step(static_cast<int>(c.waited), 1.0);
    int closed = 0;
    const char* placement = c.die ? "player_die" : "close_box";
    bool result = c.die ? ads->ShowInterstitialDie(c.immediate, placement, [&] { ++closed; })
                        : ads->ShowInterstitialBack(c.immediate, placement, [&] { ++closed; });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads->interstitialRequests, c.requests);
    if (c.requests) {
      EXPECT_EQ(ads->lastInterstitialPlacement, placement);
    }
  }
}

TEST_F(AdmobAdsTest, TheSecondNetworkAlwaysHandsBackAtOnce) {
  AdmobAds* ads = Ads();
  int closed = 0;
  ads->ShowInterstitialAd(true, [&] { ++closed; });
  RemoteConfigController::activatedValues["enable_inter_ads_new"] = "true";
  RemoteConfigController::ReloadFirebaseKeys();
  Step(20, 1.0);
  ads->ShowInterstitialAd(true, [&] { ++closed; });
  EXPECT_EQ(closed, 2);
  EXPECT_FLOAT_EQ(RemoteConfigController::GetFloatConfig("enable_inter_ads_new", 3), 3);  // not a number
}

}  // namespace
