// The ad wrapper. This build links no ad network: the stand-in keeps the
// switches that start-up reads, applies the wrapper's rules for removed
// adverts and cool-downs, and, since no interstitial is ever loaded, ends
// every interstitial request in its close callback at once, asking for a new
// advert where a loaded one would have been shown. Its medium rectangle is
// always loaded and only keeps its on-screen state (nothing is drawn).
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

class AdmobAds : public engine::Component {
 public:
  using Action = std::function<void()>;

  static inline bool isMustShowMrec = false;
  // A medium rectangle is on screen.
  bool isShowingMRec = false;
  bool mrecLoaded = true;
  bool enableBannerMax = true;
  bool enableMrec = true;
  bool initialized = false;
  // The consent flag the networks are given: only a consent the player gave
  // counts, so until a choice is stored adverts are not personalised.
  bool userConsent = false;
  // Interstitial loads asked for, and the placement of the last request that got that far.
  int interstitialRequests = 0;
  std::string lastInterstitialPlacement;

  // Starts the (absent) networks: reads "enable_banner_max" and "enable_mrec"
  // and the consent flag.
  void Init();
  // The profile's remove-ads switch ("REMOVE_ADS").
  static bool IsRemoveAds();

  // The interstitial of a placement; false only when adverts are removed.
  // actionIniterClose always runs: at once when nothing is shown.
  bool ShowInterstitial(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                        Action actionIniterShow = nullptr, const std::string& level = "", bool isShowBreakAds = false,
                        Action actionInterAdmob = nullptr);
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
  // The same advert after the ad-break notice; its switch defaults to on.
  void ShowOneInterstitialAd(bool isShowImmediatly, Action actionIniterClose, const std::string& action = "",
                             const std::string& level = "");
  // The second network's interstitial when a race scene opens, on the general
  // clock and without a remote switch; false only when adverts are removed.
  bool ShowOneInterstitialAdRace(bool isShowImmediatly, Action actionIniterClose, const std::string& action = "",
                                 const std::string& level = "");
  // Race-opening interstitials asked of the second network.
  int raceInterstitialRequests = 0;
  // Shows the medium rectangle when enabled, loaded, adverts are not removed
  // and none is on screen.
  void ShowMRec();
  void HideMRec();

 private:
  double lastInterBackTime_ = 0;  // real time of the last back interstitial (start-up until one shows)
  double lastInterAdTime_ = 0;
  double lastInterTime_ = 0;
  double lastInterDieTime_ = 0;
  // An interstitial behind its own cool-down (a remote value, 15 s by default).
  bool CooledInterstitial(bool isShowImmediatly, const std::string& delayKey, double lastTime,
                          const std::string& actionWatchLog, const Action& actionIniterClose);
  // No interstitial is loaded: the caller goes on at once and a new one is asked for.
  void RequestInterstitial(const std::string& placement, const Action& close);
  void SecondNetworkInterstitial(bool switchDefault, bool isShowImmediatly, const Action& close);
};
