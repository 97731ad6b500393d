#include "services/AdmobAds.h"

#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "services/RemoteConfigController.h"
#include "services/ServicesTestKit.h"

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

TEST_F(AdmobAdsTest, InterstitialsEndInTheirCloseCallbackByTheirRules) {
  struct Operation {
    const char* name;
    const char* delayKey;
    bool (AdmobAds::*show)(bool, const std::string&, AdmobAds::Action, AdmobAds::Action, const std::string&, bool,
                           AdmobAds::Action);
  };
  const Operation operations[] = {{"back", "delay_show_inter_back", &AdmobAds::ShowInterstitialBack},
                                  {"placement", "delay_show_initi_ads", &AdmobAds::ShowInterstitial},
                                  {"crash", "delay_show_inter_die", &AdmobAds::ShowInterstitialDie}};
  struct Case {
    const char* name;
    bool removed, immediate;
    double waited;  // real seconds since start-up
    const char* remoteDelay;  // the operation's delay key, or null for the default 15 s
    bool result;
    int requests;
  };
  const Case cases[] = {
      {"adverts removed", true, true, 30, nullptr, false, 0},
      {"inside the cool-down", false, false, 10, nullptr, true, 0},
      {"after the cool-down", false, false, 16, nullptr, true, 1},
      {"immediate", false, true, 1, nullptr, true, 1},
      {"remote cool-down", false, false, 16, "20", true, 0},
  };
  for (const Operation& op : operations)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(op.name) + ": " + c.name);
      ResetEngine();
      PlayerPrefs::SetInt("REMOVE_ADS", c.removed ? 1 : 0);
      if (c.remoteDelay) PublishRemoteConfig({{op.delayKey, c.remoteDelay}});
      AdmobAds* ads = Ads();
      Step(static_cast<int>(c.waited), 1.0);
      int closed = 0;
      EXPECT_EQ((ads->*op.show)(c.immediate, "close_box", [&] { ++closed; }, nullptr, "", false, nullptr), c.result);
      EXPECT_EQ(closed, 1);
      EXPECT_EQ(ads->interstitialRequests, c.requests);
      if (c.requests) {
        EXPECT_EQ(ads->lastInterstitialPlacement, "close_box");
      }
    }
}

TEST_F(AdmobAdsTest, TheSecondNetworkAlwaysHandsBackAtOnce) {
  AdmobAds* ads = Ads();
  int closed = 0;
  ads->ShowInterstitialAd(true, [&] { ++closed; });
  PublishRemoteConfig({{"enable_inter_ads_new", true}});
  Step(20, 1.0);
  ads->ShowInterstitialAd(true, [&] { ++closed; });
  ads->ShowOneInterstitialAd(false, [&] { ++closed; });
  EXPECT_EQ(closed, 3);
  EXPECT_FLOAT_EQ(RemoteConfigController::GetFloatConfig("enable_inter_ads_new", 3), 3);  // not a number
}

TEST_F(AdmobAdsTest, TheMediumRectangleShowsWhenItMayAndHides) {
  struct Case {
    const char* name;
    bool enabled, loaded, removed;
    bool shown;
  };
  const Case cases[] = {{"shown", true, true, false, true},
                        {"switched off", false, true, false, false},
                        {"not loaded", true, false, false, false},
                        {"adverts removed", true, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEngine();
    PlayerPrefs::SetInt("REMOVE_ADS", c.removed ? 1 : 0);
    PublishRemoteConfig({{"enable_mrec", c.enabled}});
    AdmobAds* ads = Ads();
    ads->mrecLoaded = c.loaded;
    ads->ShowMRec();
    EXPECT_EQ(ads->isShowingMRec, c.shown);
    ads->HideMRec();
    EXPECT_FALSE(ads->isShowingMRec);
  }
}

}  // namespace
