// The one advert wrapper of the game, on the application root for the whole
// run. It fronts both ad networks: screens call it with a placement and a
// close callback and go on inside that callback, which runs exactly once on
// every path, at once when nothing is shown. Interstitials follow their
// cool-down clocks (engine time, so they stand still at time scale 0) and
// come through the 0.5 s ad-break popup; rewarded videos fall back on an
// interstitial; banners and the medium rectangle stand aside while a
// full-screen advert shows; the return to the foreground may bring an
// app-open advert behind a short cover. Every advert remembers the time scale
// it found and gives it back when it closes. Revenue goes to analytics and
// attribution.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "services/FakeLoading.h"
#include "services/MediationType.h"
#include "services/RemoteKeys.h"
#include "services/platform/AdNetwork.h"

class AdmobAds : public engine::Component {
 public:
  using Action = std::function<void()>;

  // The second network has finished initialising; app-open handling waits for it.
  static inline bool isAdmobInitDone = false;
  // A screen showing a medium rectangle sets it while enabled: after an
  // interstitial the medium rectangle (else the banners) comes back.
  static inline bool isMustShowMrec = false;

  // The interstitial clocks, in seconds of engine time; they only grow, and
  // go back to 0 when an interstitial of their family that was ready closes.
  float countdownAds = 0;
  float countdownAdsBack = 0;
  float countdownAdsDie = 0;
  float timeCounsAdNew = 15;  // the second network's

  bool _isShowingAds = false;  // a full-screen advert is (about to be) on screen
  bool _isLoading = false;     // a main-network interstitial is asked for or waits to be shown
  bool isShowPopupAd = false;  // the last interstitial call showed no main-network advert
  Action actionInterstitialClose;
  Action actionInterstitialCloseAd;
  Action _actionRewardVideo, _actionClose, _actionNotLoadedVideo;
  std::string actionWatchVideo;
  engine::DateTime startInter, startVideoReward;
  engine::DateTime oldTimeOpenAds = engine::DateTime::MinValue();
  engine::Ref<engine::GameObject> windowLoad;  // the open app-open cover
  engine::Ref<FakeLoading> windowLoadPrefab;   // the cover's template

  bool isEnableMaxBanner = true, isEnableMrec = true, isEnableAdmobBanner = false;
  bool isShowBannerMax = false, isLoadBannerMax = false;
  bool isLoadedBannerAdmob = false;
  bool _bannerView = false;  // the second network's banner view exists
  std::map<std::string, std::string> bannerLoadRequest;  // its request's extras
  engine::DateTime lastRefreshCollapseBanner;
  bool isLoadMrec = false, isShowingMRec = false;
  bool mrecWaiting_ = false;  // a screen asked for the rectangle this frame
  bool _interstitialAd = false;  // a second-network interstitial is held
  bool rewardedInterstitialAd = false;
  Action actionRewardInter, actionCloseRewardInter;
  bool isRewardInter = false;
  // The consent the networks are given: only a consent the player gave
  // counts, so until a choice is stored adverts are not personalised.
  bool userConsent = false;

  template <class F>
  static void Declare(F& f) {
    f.field("windowLoadPrefab", &AdmobAds::windowLoadPrefab);
  }

  // Starts both networks; once, from the application root's start-up.
  void Init();
  void Update() override;
  void OnDestroy() override;
  // The profile's remove-ads switch ("REMOVE_ADS").
  static bool IsRemoveAds();
  // The network behind the wrapper (the services' stand-in).
  static AdNetwork& Network();

  // Main-network interstitials, each on its own clock and remote limit:
  // "delay_show_initi_ads", "delay_show_inter_back", "delay_show_inter_die"
  // (15 s by default). False only when adverts are removed. The last four
  // arguments are accepted and ignored.
  bool ShowInterstitial(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                        Action actionIniterShow = nullptr, const std::string& level = "", bool isShowBreakAds = false,
                        Action actionInterAdmob = nullptr);
  bool ShowInterstitialBack(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                            Action actionIniterShow = nullptr, const std::string& level = "",
                            bool isShowBreakAds = false, Action actionInterAdmob = nullptr);
  bool ShowInterstitialDie(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                           Action actionIniterShow = nullptr, const std::string& level = "",
                           bool isShowBreakAds = false, Action actionInterAdmob = nullptr);
  // The second network's interstitial behind "enable_inter_ads_new" (off by default).
  bool ShowInterstitialAd(bool isShowImmediatly, Action actionIniterClose, const std::string& action = "",
                          const std::string& level = "");
  // The same for the start-up loading screen, always through the ad-break
  // popup; the switch is read only for an immediate request.
  bool ShowOneInterstitialAd(bool isShowImmediatly, Action actionIniterClose, const std::string& action = "",
                             const std::string& level = "");
  // The same when a race scene opens, on the general clock, without a switch.
  bool ShowOneInterstitialAdRace(bool isShowImmediatly, Action actionIniterClose, const std::string& action = "",
                                 const std::string& level = "");
  // Straight to the show step, no cool-down; actionFail runs first when no
  // interstitial is ready.
  void ShowInterAutoClaim(const std::string& actionWatchLog, Action actionIniterClose, Action actionFail);
  bool IsLoadedInterstitial() const;
  bool CanShowInterAd() const;
  bool IsAdBreakeAvailable() const;
  void ShowDoubleInterstitialAds(Action, int, const std::string&, int) {}
  // Closes the ad-break popup; the medium rectangle or the banners come back.
  void ClosePopupAdBreak();
  void RequestInterstitial();
  void LoadInterstitialAd();

  // App-open adverts on the return to the foreground.
  void OnAppStateChanged(AppState state);
  bool OpenAdsAvaliable() const;
  void OnCloseWindowLoad();
  void OnShowOpenMax();

  // A rewarded video: actionReward when watched to the end, actionClose when
  // it closes, actionNotLoadedVideo (alone) when none can be shown. Any may be null.
  bool ShowVideoReward(Action actionReward, Action actionNotLoadedVideo, Action actionClose,
                       const std::string& actionType);
  bool IsLoadedVideoReward();
  void ShowBanner();
  void ShowBannerMax();
  void ShowBannerAdmob();
  void DestroyBanner();
  void LoadBannerAdmob();
  void RefreshCollapseBanner();
  void ShowMRec();
  void HideMRec();
  // A screen that carries the medium rectangle while it is active: shown with
  // the must-show flag set, hidden with it cleared.
  static void SetScreenMRec(bool shown);
  // A main-network interstitial (on the back clock when asked) through the
  // ad-break popup, whose close asks the second network's at once, whose
  // close runs `then`: the adverts follow one another and the caller goes on
  // after the last. Without a wrapper `then` runs at once.
  static void ShowInterstitialPair(bool back, const std::string& placement, Action then);
  void HideAllAds();
  void ShowRewardedInterstitialAd(Action actionReward, Action actionNotLoadedVideo, Action actionClose,
                                  const std::string& actionType);
  void LoadRewardedInterstitialAd();
  bool IsCooldownAdmobBanner() const { return isCooldownAdmobBanner_; }
  void set_IsCooldownAdmobBanner(bool value);

  // The cover and the app-open advert behind it share one hold on the time
  // scale: the first to come remembers the scale and stops time, the last to
  // go gives the remembered scale back, in whatever order they close.
  void HoldAppOpenTimeScale();
  void ReleaseAppOpenTimeScale();

  // The state behind the call contract, for tests.
  bool interstitialPending() const { return interstitialPending_; }
  bool secondPending() const { return secondPending_; }
  bool rewardPending() const { return rewardPending_; }

 private:
  // Remembers the engine's time scale the first time it is held, and gives
  // it back (1 when nothing was held) when released.
  struct TimeScaleHold {
    bool held = false;
    float scale = 1;
    void Hold();
    void Release();
  };

  bool ShowMainInterstitial(float AdmobAds::*clock, const RemoteKey<float>& limit, bool isShowImmediatly,
                            const std::string& placement, Action close);
  void ShowInterstitialHandle(const std::string& placement, Action close);
  void ShowRealInter(const std::string& placement);
  // The second network's interstitial, now or after the ad-break popup.
  void SecondInterstitialNow(Action close, const std::string& action, const std::string& level, bool resetClock);
  void SecondInterstitialThroughPopup(Action close, const std::string& action, const std::string& level,
                                      bool resetClock);
  // The start of the start-up and race calls: false (the callback run) while
  // another advert is coming, else the popup flag set and the views hidden.
  bool BeginThroughPopup(Action& close);
  // The end of a second-network call that showed nothing.
  void SecondInterstitialMiss(const Action& close);
  // A full-screen advert is on its way or on screen: a new call shows nothing.
  bool FullScreenPending() const { return interstitialPending_ || secondPending_ || rewardPending_; }
  // Drops the second network's held advert of a format and gives the events
  // that hold the next one (loaded) or log its failure.
  AdEvents FreshSecondAdvert(AdFormat format, bool AdmobAds::*held, const char* what);
  // A main-network interstitial went (closed or failed): its callbacks, once.
  void EndMainInterstitial(bool displayed);
  void CountInterstitial();
  void SetUpMainNetwork();
  void SetUpSecondNetwork();
  void SetUpInterstitial();
  void SetUpRewarded();
  void SetUpBanner();
  void SetUpMRec();
  void SetUpAppOpen();
  void ShowOpenAds();
  static void AddAdDuration(const engine::DateTime& since);
  // Calls after seconds of engine time, or of real time.
  void After(float seconds, Action action);
  void AfterRealTime(float seconds, Action action);
  engine::Routine Wait(float seconds, bool realTime, Action action);
  void ClearShowingLater();
  static void ReportMainRevenue(const AdInfo& info);
  static void Run(Action& action);

  bool mainReady_ = false;
  bool interstitialPending_ = false;  // a main-network interstitial is on its way or on screen
  bool secondPending_ = false;        // a second-network interstitial is on its way or on screen
  bool rewardPending_ = false;        // a rewarded video (or its fallback) is on its way or on screen
  bool rewardFallback_ = false;       // the pending main-network interstitial stands in for a video
  bool popupWait_ = false;           // the ad-break popup counts towards the main interstitial
  std::string popupPlacement_;
  Action rewardInterReward_;          // the dormant rewarded interstitial's reward, until paid
  std::string rewardInterType_;
  bool isCooldownAdmobBanner_ = false;
  float collapseCooldown_ = 0;
  TimeScaleHold advertTimeScale_;
  TimeScaleHold appOpenTimeScale_;  // shared by the cover and the app-open advert
  int appOpenHolders_ = 0;
  bool coverHeld_ = false;
  // The second network's interstitial waiting for the ad-break popup; run by
  // the popup, or by Update when a scene load took the popup away.
  Action secondPopupShow_;
  bool secondPopupWait_ = false;
  void RunSecondPopupShow();
  int appStateHandle_ = 0;
  std::string sdkKey_;
  std::map<std::string, std::string> adUnits_;  // build settings, never shown
};
