// The ad wrapper. This build links no ad network: the stand-in keeps the
// switches that start-up reads, applies the wrapper's rules for removed
// adverts and cool-downs, and, since no interstitial is ever loaded, ends
// every interstitial request in its close callback at once, asking for a new
// advert where a loaded one would have been shown.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

class AdmobAds : public engine::Component {
 public:
  using Action = std::function<void()>;

  static inline bool isMustShowMrec = false;
  bool isShowingMRec = false;
  bool enableBannerMax = true;
  bool enableMrec = true;
  bool initialized = false;
  // Interstitial loads asked for, and the placement of the last request that got that far.
  int interstitialRequests = 0;
  std::string lastInterstitialPlacement;

  // Starts the (absent) networks: reads "enable_banner_max" and "enable_mrec".
  void Init();
  // Adverts are removed when the profile's "REMOVE_ADS" preference is 1.
  static bool IsRemoveAds();

  // The interstitial for back navigation; false only when adverts are removed.
  bool ShowInterstitialBack(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                            Action actionIniterShow = nullptr, const std::string& level = "",
                            bool isShowBreakAds = false, Action actionInterAdmob = nullptr);
  // The crash interstitial, with its own countdown ("delay_show_inter_die");
  // false only when adverts are removed.
  bool ShowInterstitialDie(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                           Action actionIniterShow = nullptr, const std::string& level = "",
                           bool isShowBreakAds = false, Action actionInterAdmob = nullptr);
  // The second network's interstitial (switch "enable_inter_ads_new", default off).
  void ShowInterstitialAd(bool isShowImmediatly, Action actionIniterClose, const std::string& action = "",
                          const std::string& level = "");

 private:
  // An interstitial behind its own cool-down (a remote value, 15 s by default).
  bool CooledInterstitial(bool isShowImmediatly, const std::string& delayKey, double lastTime,
                          const std::string& actionWatchLog, const Action& actionIniterClose);
  double lastInterBackTime_ = 0;  // real time of the last back interstitial (start-up until one shows)
  double lastInterAdTime_ = 0;
  double lastInterDieTime_ = 0;
};
