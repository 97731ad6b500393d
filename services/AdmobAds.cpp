#include "services/AdmobAds.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Content.h"
#include "services/RemoteConfigController.h"
#include "services/UseProfile.h"

REGISTER_COMPONENT(AdmobAds);

void AdmobAds::Init() {
  enableBannerMax = RemoteConfigController::GetBoolConfig("enable_banner_max", true);
  enableMrec = RemoteConfigController::GetBoolConfig("enable_mrec", true);
  userConsent = UseProfile::AdvertisingConsentGiven();
  engine::Debug::Log(userConsent ? "AdmobAds: advertising consent given"
                                 : "AdmobAds: advertising consent not given; adverts are not personalised");
  lastInterBackTime_ = lastInterAdTime_ = lastInterTime_ = lastInterDieTime_ = engine::Time::realtimeSinceStartup();
  initialized = true;
}

bool AdmobAds::IsRemoveAds() { return UseProfile::IsRemoveAds(); }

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

bool AdmobAds::ShowInterstitial(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                                Action /*actionIniterShow*/, const std::string& /*level*/, bool /*isShowBreakAds*/,
                                Action /*actionInterAdmob*/) {
  return CooledInterstitial(isShowImmediatly, "delay_show_initi_ads", lastInterTime_, actionWatchLog,
                            actionIniterClose);
}

bool AdmobAds::CooledInterstitial(bool isShowImmediatly, const std::string& delayKey, double lastTime,
                                  const std::string& actionWatchLog, const Action& actionIniterClose) {
  if (IsRemoveAds()) {
    if (actionIniterClose) actionIniterClose();
    return false;
  }
  double waited = engine::Time::realtimeSinceStartup() - lastTime;
  if (!isShowImmediatly && waited <= RemoteConfigController::GetFloatConfig(delayKey, 15)) {
    if (actionIniterClose) actionIniterClose();
    return true;
  }
  RequestInterstitial(actionWatchLog, actionIniterClose);
  return true;
}

void AdmobAds::RequestInterstitial(const std::string& placement, const Action& close) {
  if (close) close();
  ++interstitialRequests;
  lastInterstitialPlacement = placement;
  engine::Debug::Log("AdmobAds: no interstitial loaded for \"" + placement + "\", requesting one");
}

void AdmobAds::SecondNetworkInterstitial(bool switchDefault, bool isShowImmediatly, const Action& close) {
  bool enabled = !IsRemoveAds() && RemoteConfigController::GetBoolConfig("enable_inter_ads_new", switchDefault);
  double waited = engine::Time::realtimeSinceStartup() - lastInterAdTime_;
  if (enabled && isShowImmediatly && waited > RemoteConfigController::GetFloatConfig("time_count_ads_new", 15))
    engine::Debug::Log("AdmobAds: the second network has no advert ready");
  if (close) close();
}

void AdmobAds::ShowInterstitialAd(bool isShowImmediatly, Action actionIniterClose, const std::string& /*action*/,
                                  const std::string& /*level*/) {
  SecondNetworkInterstitial(false, isShowImmediatly, actionIniterClose);
}

void AdmobAds::ShowOneInterstitialAd(bool isShowImmediatly, Action actionIniterClose, const std::string& /*action*/,
                                     const std::string& /*level*/) {
  SecondNetworkInterstitial(true, isShowImmediatly, actionIniterClose);
}

bool AdmobAds::ShowOneInterstitialAdRace(bool /*isShowImmediatly*/, Action actionIniterClose,
                                         const std::string& /*action*/, const std::string& /*level*/) {
  bool removed = IsRemoveAds();
  if (!removed) {
    ++raceInterstitialRequests;
    engine::Debug::Log("Interstitial ad is not ready yet.");
  }
  if (actionIniterClose) actionIniterClose();
  return !removed;
}

void AdmobAds::ShowMRec() {
  if (!enableMrec || !mrecLoaded || IsRemoveAds() || isShowingMRec) return;
  isShowingMRec = true;
}

void AdmobAds::HideMRec() {
  if (enableMrec) isShowingMRec = false;
}
