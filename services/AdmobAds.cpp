#include "services/AdmobAds.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scene/Content.h"
#include "services/RemoteConfigController.h"

REGISTER_COMPONENT(AdmobAds);

void AdmobAds::Init() {
  enableBannerMax = RemoteConfigController::GetBoolConfig("enable_banner_max", true);
  enableMrec = RemoteConfigController::GetBoolConfig("enable_mrec", true);
  lastInterBackTime_ = lastInterAdTime_ = engine::Time::realtimeSinceStartup();
  initialized = true;
}

bool AdmobAds::IsRemoveAds() { return engine::PlayerPrefs::GetInt("REMOVE_ADS", 0) == 1; }

bool AdmobAds::ShowInterstitialBack(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                                    Action /*actionIniterShow*/, const std::string& /*level*/,
                                    bool /*isShowBreakAds*/, Action /*actionInterAdmob*/) {
  return CooledInterstitial(isShowImmediatly, "delay_show_inter_back", lastInterBackTime_, actionWatchLog,
                            actionIniterClose);
}

bool AdmobAds::ShowInterstitialDie(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                                   Action /*actionIniterShow*/, const std::string& /*level*/,
                                   bool /*isShowBreakAds*/, Action /*actionInterAdmob*/) {
  return CooledInterstitial(isShowImmediatly, "delay_show_inter_die", lastInterDieTime_, actionWatchLog,
                            actionIniterClose);
}

bool AdmobAds::CooledInterstitial(bool isShowImmediatly, const std::string& delayKey, double lastTime,
                                  const std::string& actionWatchLog, const Action& actionIniterClose) {
  auto close = [&] {
    if (actionIniterClose) actionIniterClose();
  };
  if (IsRemoveAds()) {
    close();
    return false;
  }
  double coolDown = engine::Time::realtimeSinceStartup() - lastTime;
  if (!isShowImmediatly && coolDown <= RemoteConfigController::GetFloatConfig(delayKey, 15)) {
    close();
    return true;
  }
  // None is loaded: the caller goes on at once and a new advert is asked for.
  close();
  ++interstitialRequests;
  lastInterstitialPlacement = actionWatchLog;
  engine::Debug::Log("AdmobAds: no interstitial loaded for \"" + actionWatchLog + "\", requesting one");
  return true;
}

void AdmobAds::ShowInterstitialAd(bool isShowImmediatly, Action actionIniterClose, const std::string& /*action*/,
                                  const std::string& /*level*/) {
  bool enabled = !IsRemoveAds() && RemoteConfigController::GetBoolConfig("enable_inter_ads_new", false);
  double waited = engine::Time::realtimeSinceStartup() - lastInterAdTime_;
  if (enabled && isShowImmediatly && waited > RemoteConfigController::GetFloatConfig("time_count_ads_new", 15))
    engine::Debug::Log("AdmobAds: the second network has no advert ready");
  if (actionIniterClose) actionIniterClose();
}
