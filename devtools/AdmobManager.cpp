/*
 * Keeps the state of three kinds of advert and passes their results to stored callbacks. Events
 * come in through the Handle methods: a closed interstitial or an earned reward stamps the current
 * time, then calls its callback with SUCCESS. The interstitial query compares those stamps with
 * the cool-downs. A held object stands for each advert, and destroying it also takes the matching
 * format off the platform service, provided that service still exists.
 */
#include "devtools/AdmobManager.h"

#include "devtools/Configs.h"
#include "engine/core/Debug.h"
#include "engine/scene/Resources.h"
#include "services/platform/PlatformServices.h"

REGISTER_COMPONENT(AdmobManager);

using engine::Debug;

namespace {
// The direct network's formats of the local ad network.
constexpr AdFormat kBanner = AdFormat::SecondBanner;
constexpr AdFormat kInterstitial = AdFormat::SecondInterstitial;
}  // namespace

void AdmobManager::Awake() {
  // The latest manager to wake becomes the instance, replacing an earlier one without destroying
  // it.
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
}

void AdmobManager::OnDestroy() {
  DestroyBanner();
  // An older manager must not clear the instance that a newer one has taken over.
  if (instance_.get() == this) instance_ = nullptr;
}

void AdmobManager::HandleInitCompleteAction(bool) {
  // Network callbacks already arrive on the main thread: the action runs at once.
  DestroyInterstitialAd();
  isRewardAd_Loaded = false;
}

// ------------------------------------------------------------------ interstitial

void AdmobManager::Init_InterstitialAd() { DestroyInterstitialAd(); }

void AdmobManager::RequestAndLoadInterstitialAd() { DestroyInterstitialAd(); }

void AdmobManager::DestroyInterstitialAd() {
  // The network is told only when an advert is held, so the many callers can repeat this freely.
  if (!interstitialAd) return;
  interstitialAd.reset();
  if (PlatformServices::exists()) PlatformServices::Get().ads().Destroy(kInterstitial);
}

// Only stores the callback. It runs on each close event until another replaces it.
void AdmobManager::ShowInterstitialAd_CallBack(CallBack _interstitialAd_CallBack) {
  InterstitialAd_CallBack = std::move(_interstitialAd_CallBack);
}

void AdmobManager::HandleOnAdLoaded_InterstitialAd() { Debug::Log("HandleOnAdLoaded_InterstitialAd event received"); }

void AdmobManager::HandleOnAdOpened_InterstitialAd() { Debug::Log("HandleOnAdOpened_InterstitialAd event received"); }

void AdmobManager::HandleOnAdLeavingApplication_InterstitialAd() {
  Debug::Log("HandleOnAdLeavingApplication_InterstitialAd event received");
}

void AdmobManager::HandleOnAdClosed_InterstitialAd() {
  // The stamp comes before the callback, so code run by the callback already sees the new
  // cool-down. The held advert goes last and still exists during the callback.
  timeLastShowIntertitial = Configs::GetTimeStamp();
  Debug::Log("HandleOnAdClosed_InterstitialAd event received");
  if (InterstitialAd_CallBack) InterstitialAd_CallBack(ADS_CALLBACK_STATE::SUCCESS);
  DestroyInterstitialAd();
}

bool AdmobManager::isInterstititalAds_Avaiable() {
  if (Configs::GetRemoveAd()) return false;
  int64_t now = Configs::GetTimeStamp();
  // The limit itself still blocks: 30 seconds after a reward is refused, 31 passes on to the
  // interstitial check, where 45 is refused and 46 passes. This check comes first, so a recent
  // reward leaves the held interstitial alone.
  if (now - timeLastShowReward <= TIME_SHOWREWARD_NOT_SHOWINTERTITIAL) {
    Debug::Log("NOT Show    InterstitialAd");
    return false;
  }
  Debug::Log(std::to_string(now) + " " + std::to_string(timeLastShowIntertitial) + " " +
             std::to_string(now - timeLastShowIntertitial));
  if (now - timeLastShowIntertitial <= TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL)
    Debug::Log("NOT Show AAAAAAAAAAAAAAAAAA  InterstitialAd");
  else
    DestroyInterstitialAd();  // where a fresh one would be asked for
  return false;
}

// ------------------------------------------------------------------ rewarded

void AdmobManager::RequestAndLoadRewardedAd() {
  Debug::Log("RequestAndLoadRewardedAd");
  isRewardAd_Loaded = false;
}

void AdmobManager::ShowRewardedAd() {
  Debug::Log("ShowRewardedAd");
  // With no advert held this only lowers the loaded flag; no callback is called here.
  if (!rewardedAd || !isRewardAd_Loaded) RequestAndLoadRewardedAd();
}

void AdmobManager::ShowRewardAd_CallBack(CallBack _rewardAd_CallBack, const std::string&, int) {
  // The callback waits for HandleUserEarnedReward. The two unnamed arguments, place and level,
  // have no effect.
  RewardAd_CallBack = std::move(_rewardAd_CallBack);
  ShowRewardedAd();
}

bool AdmobManager::isRewardAds_Avaiable() {
  // The flag alone is not enough, an advert must be held too. A refusal also lowers the flag, so
  // asking changes state.
  if (rewardedAd && isRewardAd_Loaded) return true;
  RequestAndLoadRewardedAd();
  return false;
}

void AdmobManager::HandleRewardedAdLoaded() {
  Debug::Log("HandleRewardedAdLoaded event received");
  isRewardAd_Loaded = true;
}

void AdmobManager::HandleRewardedAdClosed() {
  Debug::Log("HandleRewardedAdClosed event received");
  RequestAndLoadRewardedAd();
}

void AdmobManager::HandleUserEarnedReward(double amount, const std::string& type) {
  std::string count = std::to_string(amount);
  // std::to_string writes six decimals: 5 becomes "5.000000", loses its zeros to "5." and then its
  // point. The point stops the trimming, so 100 keeps its own zeros; 2.5 stays "2.5".
  count.erase(count.find_last_not_of('0') + 1);
  if (!count.empty() && count.back() == '.') count.pop_back();
  Debug::Log("HandleRewardedAdRewarded event received for " + count + " " + type);
  timeLastShowReward = Configs::GetTimeStamp();
  if (RewardAd_CallBack) RewardAd_CallBack(ADS_CALLBACK_STATE::SUCCESS);
}

// ------------------------------------------------------------------ banner

void AdmobManager::Request_Banner() {
  if (Configs::GetRemoveAd()) return;
  // Must come before the new object is stored: overwriting the pointer would lose the old banner's
  // shown flag, and with it the call that takes it off the network.
  DestroyBanner();
  // A standard banner at the bottom of the screen; it is never asked to load.
  bannerView = std::make_unique<HeldAd>();
  bannerView->adUnitId = Banner_Android_ID;
}

void AdmobManager::HandleAdLoaded_BannerAd() { Debug::Log("HandleAdLoaded event received"); }
void AdmobManager::HandleAdOpened_BannerAd() { Debug::Log("HandleAdOpened event received"); }
void AdmobManager::HandleAdClosed_BannerAd() { Debug::Log("HandleAdClosed event received"); }
void AdmobManager::HandleOnAdLeavingApplication_BanenrAd() { Debug::Log("HandleAdLeavingApplication event received"); }

void AdmobManager::ShowBannerAd() {
  if (!bannerView) return;
  bannerView->shown = true;
  PlatformServices::Get().ads().Show(kBanner, "AdmobManager");
}

void AdmobManager::DestroyBanner() {
  if (!bannerView) return;
  // Read before the reset, which frees the object holding the flag.
  bool shown = bannerView->shown;
  bannerView.reset();
  // Only a banner this manager showed is taken off the network.
  if (shown && PlatformServices::exists()) PlatformServices::Get().ads().Destroy(kBanner);
}
