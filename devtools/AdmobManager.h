// The tile-puzzle template's direct ad manager: interstitial, rewarded and
// banner adverts with cool-downs between them and result callbacks, on the
// second (direct) network of the local ad network. Its loading paths are
// empty: it never makes an interstitial or a rewarded advert, and its banner
// is never asked to load. The game's adverts go through the ad wrapper.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class AdmobManager : public engine::Component {
 public:
  enum class ADS_CALLBACK_STATE { SUCCESS = 0, FAIL = 1 };
  using CallBack = std::function<void(ADS_CALLBACK_STATE)>;

  // An advert object of the network: its unit and, for a banner, whether it shows.
  struct HeldAd {
    std::string adUnitId;
    bool loaded = false;
    bool shown = false;
  };

  static constexpr int64_t TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL = 45;  // seconds after an interstitial
  static constexpr int64_t TIME_SHOWREWARD_NOT_SHOWINTERTITIAL = 30;       // seconds after a rewarded advert

  // Unit identifiers (build settings); only the Android banner's is read.
  std::string InterstitialAd_Android_ID = "local-interstitial-android";
  std::string InterstitialAd_IOS_ID = "local-interstitial-ios";
  std::string RewardedAd_Android_ID = "local-rewarded-android";
  std::string RewardedAd_IOS_ID = "local-rewarded-ios";
  std::string NativeAd_Android_ID = "local-native-android";
  std::string NativeAd_IOS_ID = "local-native-ios";
  std::string Banner_Android_ID = "local-banner-android";
  std::string Banner_IOS_ID = "local-banner-ios";

  std::unique_ptr<HeldAd> bannerView, interstitialAd, rewardedAd;
  bool isRewardAd_Loaded = false;
  int64_t timeLastShowIntertitial = 0;
  int64_t timeLastShowReward = 0;
  CallBack InterstitialAd_CallBack = [](ADS_CALLBACK_STATE) {};
  CallBack RewardAd_CallBack = [](ADS_CALLBACK_STATE) {};

  template <class F>
  static void Declare(F& f) {
    f.field("InterstitialAd_Android_ID", &AdmobManager::InterstitialAd_Android_ID);
    f.field("InterstitialAd_IOS_ID", &AdmobManager::InterstitialAd_IOS_ID);
    f.field("RewardedAd_Android_ID", &AdmobManager::RewardedAd_Android_ID);
    f.field("RewardedAd_IOS_ID", &AdmobManager::RewardedAd_IOS_ID);
    f.field("NativeAd_Android_ID", &AdmobManager::NativeAd_Android_ID);
    f.field("NativeAd_IOS_ID", &AdmobManager::NativeAd_IOS_ID);
    f.field("Banner_Android_ID", &AdmobManager::Banner_Android_ID);
    f.field("Banner_IOS_ID", &AdmobManager::Banner_IOS_ID);
  }

  static AdmobManager* instance() { return instance_.get(); }

  void Awake() override;
  void OnDestroy() override;

  // The network's start-up report: on the main thread, the interstitial goes
  // and the rewarded advert counts as not loaded.
  void HandleInitCompleteAction(bool initialized);

  void Init_InterstitialAd();
  void RequestAndLoadInterstitialAd();
  void DestroyInterstitialAd();
  void ShowInterstitialAd() {}
  void ShowInterstitialAd_CallBack(CallBack _interstitialAd_CallBack);
  void HandleOnAdLoaded_InterstitialAd();
  void HandleOnAdOpened_InterstitialAd();
  void HandleOnAdLeavingApplication_InterstitialAd();
  void HandleOnAdClosed_InterstitialAd();
  // Never true: the cool-downs decide only whether a stale interstitial goes.
  bool isInterstititalAds_Avaiable();

  void InitLoadRewardedAd() { isRewardAd_Loaded = false; }
  void RequestAndLoadRewardedAd();
  void ShowRewardedAd();
  void ShowRewardAd_CallBack(CallBack _rewardAd_CallBack, const std::string& where, int level);
  bool isRewardAds_Avaiable();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(double amount, const std::string& type);

  void Init_Banner() { Request_Banner(); }
  void Request_Banner();
  void HandleAdLoaded_BannerAd();
  void HandleAdOpened_BannerAd();
  void HandleAdClosed_BannerAd();
  void HandleOnAdLeavingApplication_BanenrAd();
  void ShowBannerAd();
  void HideBannerAd() {}
  void DestroyBanner();

 private:
  inline static engine::Ref<AdmobManager> instance_;
};
