/*
 * Decides when adverts from two networks are loaded, shown and hidden, and sees that the caller's
 * callbacks carry the game on. Init starts both networks, and their ready callbacks register
 * events before asking for the first loads. A main interstitial passes a clock check and an
 * announcing popup before Network().Show; its hidden or displayFailed event then restores the time
 * scale, runs the callback and asks for the next load. Pending flags turn away requests while a
 * full-screen advert is coming. Event lambdas that use this object hold a Ref to it, because a
 * callback may destroy it.
 */
#include "services/AdmobAds.h"

#include <cstdio>

#include "app/GameController.h"
#include "core/TimeManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "services/AnalyticsController.h"
#include "services/AppOpenAdManager.h"
#include "services/GameServices.h"
#include "services/PopupDelayInter.h"
#include "services/RemoteConfigController.h"
#include "services/UseProfile.h"
#include "services/platform/PlatformServices.h"

REGISTER_COMPONENT(AdmobAds);

using engine::DateTime;

namespace {

constexpr float LOAD_RETRY_TIME = 3;
constexpr float REWARDED_RETRY_TIME = 15;
constexpr float SHOWING_CLEAR_TIME = 1;
constexpr float BANNER_ADMOB_DELAY = 1;
constexpr double COLLAPSE_REFRESH_SECONDS = 60;

std::string Level() { return std::to_string(UseProfile::CurrentLevel()); }

AppOpenAdManager* AppOpenAds(AdmobAds& ads) {
  GameController* game = GameController::Instance();
  if (game && game->appOpenAds) return game->appOpenAds.get();
  return ads.GetComponent<AppOpenAdManager>();
}

}  // namespace

// ------------------------------------------------------------ small helpers

void AdmobAds::TimeScaleHold::Hold() {
  // A second Hold keeps the first scale. ShowInterstitialHandle holds, say, 0.5, the popup sets 1,
  // and the displayed event holds again: Release still brings back 0.5, not 1.
  if (held) return;
  held = true;
  scale = engine::Time::timeScale();
}

void AdmobAds::TimeScaleHold::Release() {
  // Without a hold the scale becomes 1, so a release that has nothing to restore leaves the game
  // running.
  engine::Time::set_timeScale(held ? scale : 1);
  held = false;
}

void AdmobAds::Run(Action& action) {
  // The action is taken out and its slot emptied before the call. The callback can then store a
  // new action in the same slot, and a second Run of the old one does nothing.
  Action taken = std::move(action);
  action = nullptr;
  if (taken) taken();
}

AdNetwork& AdmobAds::Network() { return PlatformServices::Get().ads(); }

bool AdmobAds::IsRemoveAds() { return UseProfile::IsRemoveAds(); }

// The action is a by-value parameter so that the coroutine keeps its own copy while it is
// suspended; a reference would outlive the caller's object.
engine::Routine AdmobAds::Wait(float seconds, bool realTime, Action action) {
  if (realTime)
    co_await engine::RealSeconds(seconds);
  else
    co_await engine::Seconds(seconds);
  if (action) action();
}

// Counts scaled time, so the delay stands still while an advert holds the time scale at 0;
// AfterRealTime goes on.
void AdmobAds::After(float seconds, Action action) { StartCoroutine(Wait(seconds, false, std::move(action))); }

void AdmobAds::AfterRealTime(float seconds, Action action) {
  StartCoroutine(Wait(seconds, true, std::move(action)));
}

// After a close the flag stays up for one more second, and OnAppStateChanged opens no app-open
// cover while it is up. Returning from a closed advert therefore does not bring the next one.
void AdmobAds::ClearShowingLater() {
  engine::Ref<AdmobAds> self(this);
  After(SHOWING_CLEAR_TIME, [self] {
    // An advert that started within the second keeps the flag.
    if (self && !self->FullScreenPending()) self->_isShowingAds = false;
  });
}

void AdmobAds::AddAdDuration(const DateTime& since) {
  double seconds = (DateTime::Now() - since).TotalSeconds();
  if (seconds > 0) AnalyticsController::ad_duration += seconds;
}

void AdmobAds::ReportMainRevenue(const AdInfo& info) {
  AnalyticsController::LogAdsRevenue(info.networkName, info.adUnitId, info.adFormat, info.revenue, "USD",
                                     MediationType::Max, false);
}

void AdmobAds::CountInterstitial() {
  UseProfile::set_NumberOfAdsInDay(UseProfile::NumberOfAdsInDay() + 1);
  ++UseProfile::NumberOfAdsInPlay;
}

// ------------------------------------------------------------------ start-up

void AdmobAds::Init() {
  isEnableMaxBanner = RemoteConfigController::Get(RemoteKeys::ENABLE_MAX_BANNER);
  isEnableMrec = RemoteConfigController::Get(RemoteKeys::ENABLE_MREC);
  userConsent = UseProfile::AdvertisingConsentGiven();
  engine::Debug::Log(userConsent ? "AdmobAds: advertising consent given"
                                 : "AdmobAds: advertising consent not given; adverts are not personalised");
  const BuildSettings& build = PlatformServices::Get().settings().build;
  sdkKey_ = build.mediationSdkKey;
  adUnits_ = build.adUnits;

  AdNetwork& network = Network();
  engine::Ref<AdmobAds> self(this);
  network.SetParameter(AdNetworkId::Main, "verbose_logging", "false");
  network.SetParameter(AdNetworkId::Main, "disable_all_logs", "true");
  network.Initialize(AdNetworkId::Main, sdkKey_, userConsent, [self] {
    if (self) self->SetUpMainNetwork();
  });
  network.Initialize(AdNetworkId::Second, "", userConsent, [self] {
    if (self) self->SetUpSecondNetwork();
  });
  // A second Init replaces its listener; otherwise one return to the foreground would be handled
  // twice.
  if (appStateHandle_) network.RemoveAppStateListener(appStateHandle_);
  appStateHandle_ = network.AddAppStateListener([self](AppState state) {
    if (self) self->OnAppStateChanged(state);
  });
}

void AdmobAds::OnDestroy() {
  // Network() goes through PlatformServices::Get(), so at shutdown the services are first asked
  // whether they still exist.
  if (appStateHandle_ && PlatformServices::exists()) Network().RemoveAppStateListener(appStateHandle_);
  appStateHandle_ = 0;
}

void AdmobAds::SetUpMainNetwork() {
  // Set first, because RequestInterstitial, reached through SetUpInterstitial below, returns at
  // once while it is false.
  mainReady_ = true;
  if (isEnableMaxBanner) SetUpBanner();
  SetUpInterstitial();
  if (isEnableMrec) SetUpMRec();
  SetUpRewarded();
  SetUpAppOpen();
  Network().SetParameter(AdNetworkId::Main, "creative_debugger", "false");
}

void AdmobAds::SetUpSecondNetwork() {
  isEnableAdmobBanner = RemoteConfigController::Get(RemoteKeys::ENABLE_ADMOB_BANNER);
  engine::Ref<AdmobAds> self(this);
  if (isEnableAdmobBanner) AfterRealTime(BANNER_ADMOB_DELAY, [self] {
      if (self) self->LoadBannerAdmob();
    });
  LoadInterstitialAd();
  if (AppOpenAdManager* appOpen = AppOpenAds(*this)) appOpen->LoadAd(nullptr);
  // OnAppStateChanged ignores the app's state until this is set, so it opens no app-open cover
  // before the second network is up.
  isAdmobInitDone = true;
}

void AdmobAds::Update() {
  float dt = engine::Time::deltaTime();
  countdownAds += dt;
  countdownAdsBack += dt;
  countdownAdsDie += dt;
  timeCounsAdNew += dt;
  // A scene load took the ad-break popup away while it counted: the advert comes all the same.
  if (popupWait_ && !PopupDelayInter::instance) ShowRealInter(popupPlacement_);
  if (secondPopupWait_ && !PopupDelayInter::instance) RunSecondPopupShow();
  // With a full-screen advert coming, its close shows the rectangle instead.
  if (mrecWaiting_ && !FullScreenPending()) {
    mrecWaiting_ = false;
    if (isMustShowMrec) ShowMRec();
  }
}

// ---------------------------------------------------- main-network interstitial

void AdmobAds::SetUpInterstitial() {
  engine::Ref<AdmobAds> self(this);
  AdEvents events;
  events.loaded = [self](const AdInfo&) {
    // _isLoading stays true once the advert has arrived: it means loading or in stock, and keeps
    // RequestInterstitial from asking again until the advert is shown or fails.
    if (self) self->_isLoading = true;
  };
  events.loadFailed = [self](const std::string&) {
    if (!self) return;
    self->_isLoading = false;
    // The close callback belongs to the advert being shown, which is past loading.
    self->After(LOAD_RETRY_TIME, [self] {
      if (self) self->RequestInterstitial();
    });
  };
  events.displayed = [self](const AdInfo&) {
    if (!self) return;
    self->_isLoading = false;
    self->advertTimeScale_.Hold();
    engine::Time::set_timeScale(0);
  };
  events.clicked = [self](const AdInfo&) {
    if (self) self->_isLoading = false;
  };
  events.displayFailed = [self](const AdInfo&, const std::string&) {
    if (!self) return;
    self->_isLoading = false;
    self->EndMainInterstitial(false);
    self->RequestInterstitial();
  };
  events.hidden = [self](const AdInfo&) {
    if (!self) return;
    self->_isLoading = false;
    self->EndMainInterstitial(true);
    // EndMainInterstitial runs the caller's callbacks, which may load another scene and destroy
    // this object, so the Ref is asked again.
    if (!self) return;
    self->RequestInterstitial();
    AddAdDuration(self->startInter);
    self->ClearShowingLater();
  };
  events.paid = ReportMainRevenue;
  Network().SetEvents(AdFormat::Interstitial, std::move(events));
  RequestInterstitial();
}

void AdmobAds::EndMainInterstitial(bool displayed) {
  // The flags go down and the time scale comes back before the callbacks run. The callback of
  // ShowInterstitialPair asks for the second advert at once and would be turned away if this one
  // still counted as pending.
  interstitialPending_ = false;
  popupWait_ = false;
  advertTimeScale_.Release();
  if (!displayed) _isShowingAds = false;
  bool fallback = rewardFallback_;
  rewardFallback_ = false;
  // Here the interstitial stood in for a rewarded video. If it was displayed, reward and close run
  // in that order; if not, both are dropped and the caller hears just "not loaded".
  if (fallback) {
    rewardPending_ = false;
    if (displayed) {
      Run(_actionRewardVideo);
      Run(_actionClose);
    } else {
      _actionRewardVideo = nullptr;
      _actionClose = nullptr;
    }
    Action notLoaded = std::move(_actionNotLoadedVideo);
    _actionNotLoadedVideo = nullptr;
    if (!displayed && notLoaded) notLoaded();
  }
  Run(actionInterstitialClose);
  // The chain has ended without closing the popup (a caller without a second step).
  if (!FullScreenPending() && PopupDelayInter::IsOpen()) ClosePopupAdBreak();
}

void AdmobAds::RequestInterstitial() {
  if (_isLoading || !mainReady_) return;
  Network().Load(AdFormat::Interstitial);
  _isLoading = true;
}

bool AdmobAds::IsLoadedInterstitial() const { return mainReady_ && Network().IsReady(AdFormat::Interstitial); }

bool AdmobAds::IsAdBreakeAvailable() const {
  return countdownAds > RemoteConfigController::Get(RemoteKeys::DELAY_SHOW_INITSTIALL);
}

bool AdmobAds::ShowInterstitial(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                                Action /*actionIniterShow*/, const std::string& /*level*/, bool /*isShowBreakAds*/,
                                Action /*actionInterAdmob*/) {
  // The Back and Die variants differ from this one in their clock and limit alone. An advert shown
  // through one of them resets its own clock and leaves the other two running.
  return ShowMainInterstitial(&AdmobAds::countdownAds, RemoteKeys::DELAY_SHOW_INITSTIALL, isShowImmediatly, actionWatchLog,
                              std::move(actionIniterClose));
}

bool AdmobAds::ShowInterstitialBack(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                                    Action /*actionIniterShow*/, const std::string& /*level*/,
                                    bool /*isShowBreakAds*/, Action /*actionInterAdmob*/) {
  return ShowMainInterstitial(&AdmobAds::countdownAdsBack, RemoteKeys::DELAY_SHOW_INTERBACK, isShowImmediatly, actionWatchLog,
                              std::move(actionIniterClose));
}

bool AdmobAds::ShowInterstitialDie(bool isShowImmediatly, const std::string& actionWatchLog, Action actionIniterClose,
                                   Action /*actionIniterShow*/, const std::string& /*level*/,
                                   bool /*isShowBreakAds*/, Action /*actionInterAdmob*/) {
  return ShowMainInterstitial(&AdmobAds::countdownAdsDie, RemoteKeys::DELAY_SHOW_INTERDIE, isShowImmediatly, actionWatchLog,
                              std::move(actionIniterClose));
}

// Returns false just when the adverts were removed; true does not mean that an advert came. The
// close callback runs in every outcome: at once when nothing is shown, otherwise from the advert's
// hidden or displayFailed event.
bool AdmobAds::ShowMainInterstitial(float AdmobAds::*clock, const RemoteKey<float>& limit, bool isShowImmediatly,
                                    const std::string& placement, Action close) {
  if (IsRemoveAds()) {
    Run(close);
    return false;
  }
  isShowPopupAd = false;
  // isShowPopupAd tells the following ShowInterstitialAd whether its advert still needs the
  // announcing popup. With a limit of 30 and a clock at 20 no main advert comes, so the flag goes
  // up and the second network announces its own.
  if (!isShowImmediatly && this->*clock <= RemoteConfigController::Get(limit)) {
    isShowPopupAd = true;
    Run(close);
    return true;
  }
  // One advert at a time: a call while one is coming or on screen goes on at once.
  if (FullScreenPending()) {
    Run(close);
    return true;
  }
  // The clock is zeroed after the close callback, so the wait for the next advert counts from the
  // end of this one. With nothing loaded it keeps its value, and the next call can try again.
  if (IsLoadedInterstitial() && close) {
    engine::Ref<AdmobAds> self(this);
    close = [self, clock, close = std::move(close)] {
      close();
      if (self) (*self).*clock = 0;
    };
  }
  ShowInterstitialHandle(placement, std::move(close));
  return true;
}

void AdmobAds::ShowInterstitialHandle(const std::string& placement, Action close) {
  if (!IsLoadedInterstitial()) {
    isShowPopupAd = true;
    Run(close);
    RequestInterstitial();
    return;
  }
  _isShowingAds = true;
  actionInterstitialClose = std::move(close);
  interstitialPending_ = true;
  // Remembered before the popup sets the time scale to 1.
  advertTimeScale_.Hold();
  HideAllAds();
  popupWait_ = true;
  popupPlacement_ = placement;
  engine::Ref<AdmobAds> self(this);
  auto show = [self, placement] {
    if (self) self->ShowRealInter(placement);
  };
  if (PopupDelayInter* popup = PopupDelayInter::Setup())
    popup->Show(show);
  else
    After(PopupDelayInter::WAIT_TIME, show);
  startInter = DateTime::Now();
}

void AdmobAds::ShowRealInter(const std::string& placement) {
  // Both the popup's callback and Update can come here for the same advert; the flag lets the
  // first one through and stops the second.
  if (!popupWait_) return;
  popupWait_ = false;
  Network().Show(AdFormat::Interstitial, placement);
  engine::Debug::Log("=== Show real inter ========");
  CountInterstitial();
}

void AdmobAds::ShowInterAutoClaim(const std::string& actionWatchLog, Action actionIniterClose, Action actionFail) {
  if (FullScreenPending()) {
    Run(actionIniterClose);
    return;
  }
  if (!IsLoadedInterstitial()) Run(actionFail);
  ShowInterstitialHandle(actionWatchLog, std::move(actionIniterClose));
}

void AdmobAds::ClosePopupAdBreak() {
  // The popup stays while the advert it announced is still to come or on screen.
  if (interstitialPending_ || secondPending_) return;
  if (PopupDelayInter::instance) PopupDelayInter::instance->Close();
  if (isMustShowMrec)
    ShowMRec();
  else
    ShowBanner();
}

// -------------------------------------------------- second-network interstitial

AdEvents AdmobAds::FreshSecondAdvert(AdFormat format, bool AdmobAds::*held, const char* what) {
  // `held` points to the flag of the format in question, so one method serves both second-network
  // adverts. The old advert is destroyed before its flag drops, and the flag rises again in the
  // loaded event.
  if (this->*held) Network().Destroy(format);
  this->*held = false;
  engine::Ref<AdmobAds> self(this);
  AdEvents events;
  // A failure is only logged: the next load comes after a later close.
  events.loadFailed = [what](const std::string& error) {
    engine::Debug::LogError(std::string(what) + " failed to load an ad with error : " + error);
  };
  events.loaded = [self, held](const AdInfo&) {
    if (self) (*self).*held = true;
  };
  return events;
}

void AdmobAds::LoadInterstitialAd() {
  AdNetwork& network = Network();
  engine::Ref<AdmobAds> self(this);
  AdEvents events = FreshSecondAdvert(AdFormat::SecondInterstitial, &AdmobAds::_interstitialAd, "interstitial ad");
  events.paid = [](const AdInfo& info) {
    // The second network gives micros, a millionth of the currency unit: 2500 is 0.0025.
    AnalyticsController::LogAdsRevenue("inter", "inter", "inter", info.valueMicros / 1000000.0, info.currency,
                                       MediationType::Admob, true);
  };
  events.displayed = [self](const AdInfo&) {
    if (!self) return;
    self->_isShowingAds = true;
    self->advertTimeScale_.Hold();
    engine::Time::set_timeScale(0);
  };
  // Closed or failed to open: the caller goes on, once, either way.
  auto end = [self] {
    if (!self) return;
    // The flags fall before the callback so that it can ask for another advert, and before
    // ClosePopupAdBreak, which returns without closing while secondPending_ is set. The next load
    // also starts first, since the callback may destroy this object.
    self->_isShowingAds = false;
    self->secondPending_ = false;
    self->advertTimeScale_.Release();
    self->LoadInterstitialAd();
    Run(self->actionInterstitialCloseAd);
    if (self) self->ClosePopupAdBreak();
  };
  events.hidden = [end](const AdInfo&) { end(); };
  events.displayFailed = [end](const AdInfo&, const std::string&) { end(); };
  network.SetEvents(AdFormat::SecondInterstitial, std::move(events));
  network.Load(AdFormat::SecondInterstitial);
}

bool AdmobAds::CanShowInterAd() const { return _interstitialAd && Network().IsReady(AdFormat::SecondInterstitial); }

void AdmobAds::SecondInterstitialNow(Action close, const std::string& action, const std::string& level,
                                     bool resetClock) {
  // Callback and flag are stored before Show, because a failure to display may be reported from
  // inside that call and `end` needs both.
  actionInterstitialCloseAd = std::move(close);
  secondPending_ = true;
  CountInterstitial();
  AnalyticsController::LogWatchInter(action, true, level);
  Network().Show(AdFormat::SecondInterstitial, action);
  if (resetClock) timeCounsAdNew = 0;
}

void AdmobAds::SecondInterstitialThroughPopup(Action close, const std::string& action, const std::string& level,
                                              bool resetClock) {
  // Pending already during the popup's wait, which keeps ClosePopupAdBreak from closing the popup
  // early. The time scale is held now because the popup sets it to 1.
  secondPending_ = true;
  advertTimeScale_.Hold();
  engine::Ref<AdmobAds> self(this);
  // The whole request is kept in a member, not in the popup, so Update can still start the advert
  // when a scene load takes the popup away. `mutable` lets the stored callback be moved out.
  secondPopupShow_ = [self, close = std::move(close), action, level, resetClock]() mutable {
    if (self) self->SecondInterstitialNow(std::move(close), action, level, resetClock);
  };
  auto show = [self] {
    if (self) self->RunSecondPopupShow();
  };
  if (PopupDelayInter* popup = PopupDelayInter::Setup()) {
    // Set just when a popup exists: Update reads the flag together with a missing popup as a popup
    // lost, and would start the advert in the next frame.
    secondPopupWait_ = true;
    popup->Show(show);
  } else {
    After(PopupDelayInter::WAIT_TIME, show);
  }
}

void AdmobAds::RunSecondPopupShow() {
  // Run empties secondPopupShow_, so the advert starts once even if both the popup and Update come
  // here.
  secondPopupWait_ = false;
  Run(secondPopupShow_);
}

bool AdmobAds::BeginThroughPopup(Action& close) {
  // False means the close callback has already run and the caller has to return without touching
  // it again. Otherwise banners and rectangle are hidden, and the caller must end in an advert or
  // in SecondInterstitialMiss, which brings them back.
  if (FullScreenPending()) {
    Run(close);
    return false;
  }
  isShowPopupAd = true;
  HideAllAds();
  return true;
}

void AdmobAds::SecondInterstitialMiss(const Action& close) {
  if (close) close();
  // Comes after the callback: if that has started another advert, its pending flag keeps the
  // banners hidden and the popup open.
  ClosePopupAdBreak();
}

bool AdmobAds::ShowInterstitialAd(bool isShowImmediatly, Action actionIniterClose, const std::string& action,
                                  const std::string& level) {
  if (IsRemoveAds()) {
    Run(actionIniterClose);
    return false;
  }
  if (!RemoteConfigController::Get(RemoteKeys::ENABLE_INTER_ADS_NEW)) {
    SecondInterstitialMiss(actionIniterClose);
    return false;
  }
  if (FullScreenPending()) {
    Run(actionIniterClose);
    return true;
  }
  HideAllAds();
  // Here isShowImmediatly is a condition, not a shortcut as in the main interstitial: the advert
  // comes when it is true and the clock has also passed its limit.
  if (isShowImmediatly && timeCounsAdNew > RemoteConfigController::Get(RemoteKeys::TIME_COUNT_ADS_NEW) &&
      CanShowInterAd()) {
    // A main advert that was just announced by the popup leaves this flag false, and the second
    // one follows without another wait.
    if (isShowPopupAd)
      SecondInterstitialThroughPopup(std::move(actionIniterClose), action, level, true);
    else
      SecondInterstitialNow(std::move(actionIniterClose), action, level, true);
    return true;
  }
  SecondInterstitialMiss(actionIniterClose);
  return true;
}

bool AdmobAds::ShowOneInterstitialAd(bool isShowImmediatly, Action actionIniterClose, const std::string& action,
                                     const std::string& level) {
  if (IsRemoveAds()) {
    Run(actionIniterClose);
    return false;
  }
  if (!BeginThroughPopup(actionIniterClose)) return true;
  if (isShowImmediatly && RemoteConfigController::Get(RemoteKeys::ENABLE_INTER_ADS_NEW) &&
      timeCounsAdNew > RemoteConfigController::Get(RemoteKeys::TIME_COUNT_ADS_NEW)) {
    if (CanShowInterAd()) {
      SecondInterstitialThroughPopup(std::move(actionIniterClose), action, level, false);
      return true;
    }
    engine::Debug::LogError("Interstitial ad is not ready yet.");
  }
  SecondInterstitialMiss(actionIniterClose);
  return true;
}

bool AdmobAds::ShowOneInterstitialAdRace(bool isShowImmediatly, Action actionIniterClose, const std::string& action,
                                         const std::string& level) {
  if (IsRemoveAds()) {
    SecondInterstitialMiss(actionIniterClose);
    return false;
  }
  if (!BeginThroughPopup(actionIniterClose)) return true;
  // This variant goes by countdownAds, the main interstitial's clock, and isShowImmediatly skips
  // it. The clock is zeroed when it was what let the advert through.
  bool due = isShowImmediatly ||
             countdownAds > RemoteConfigController::Get(RemoteKeys::DELAY_SHOW_INITSTIALL);
  if (due && CanShowInterAd()) {
    if (!isShowImmediatly) countdownAds = 0;
    SecondInterstitialThroughPopup(std::move(actionIniterClose), action, level, false);
    return true;
  }
  engine::Debug::LogError("Interstitial ad is not ready yet.");
  SecondInterstitialMiss(actionIniterClose);
  return true;
}

// ------------------------------------------------------------ rewarded video

void AdmobAds::SetUpRewarded() {
  engine::Ref<AdmobAds> self(this);
  AdEvents events;
  events.loadFailed = [self](const std::string&) {
    if (self) self->After(REWARDED_RETRY_TIME, [self] {
        if (self) Network().Load(AdFormat::Rewarded);
      });
  };
  events.displayFailed = [self](const AdInfo&, const std::string&) {
    if (!self) return;
    // Nothing was shown: the reward and close callbacks go, and the caller hears "not loaded" once.
    self->rewardPending_ = false;
    self->_isShowingAds = false;
    self->_actionRewardVideo = nullptr;
    self->_actionClose = nullptr;
    Run(self->_actionNotLoadedVideo);
    if (self) Network().Load(AdFormat::Rewarded);
  };
  events.clicked = [self](const AdInfo&) {
    if (self) AnalyticsController::LogClickToVideoReward(self->actionWatchVideo);
  };
  events.rewarded = [self](const AdInfo&, const AdReward&) {
    if (!self) return;
    // Run hands out the reward once, even if the event comes twice. Zeroing countdownAds keeps a
    // clock-bound interstitial from following right behind the video.
    Run(self->_actionRewardVideo);
    if (!self) return;
    self->countdownAds = 0;
    AnalyticsController::LogVideoRewardShowDone(self->actionWatchVideo);
  };
  events.hidden = [self](const AdInfo&) {
    if (!self) return;
    AddAdDuration(self->startVideoReward);
    self->rewardPending_ = false;
    // A reward not earned by now is dropped: a video closed early runs the close callback without
    // the reward, and a reward event after this finds nothing to run.
    self->_actionRewardVideo = nullptr;
    self->_actionNotLoadedVideo = nullptr;
    Run(self->_actionClose);
    if (!self) return;
    Network().Load(AdFormat::Rewarded);
    self->ClearShowingLater();
  };
  events.paid = ReportMainRevenue;
  Network().SetEvents(AdFormat::Rewarded, std::move(events));
  Network().Load(AdFormat::Rewarded);
}

bool AdmobAds::IsLoadedVideoReward() {
  bool ready = mainReady_ && Network().IsReady(AdFormat::Rewarded);
  // An interstitial can stand in for the video in ShowVideoReward, so one is asked for when no
  // video is ready.
  if (!ready) RequestInterstitial();
  return ready;
}

// Tries the rewarded video first, then a main interstitial in its place, and otherwise reports
// "not loaded". True means that an advert is on its way, not that the reward is earned; that comes
// later through the events.
bool AdmobAds::ShowVideoReward(Action actionReward, Action actionNotLoadedVideo, Action actionClose,
                               const std::string& actionType) {
  if (!GameServices::Instance()->IntenetAvaiable()) {
    Run(actionNotLoadedVideo);
    return false;
  }
  // One advert at a time: a video asked for while another advert is coming is not available.
  if (FullScreenPending()) {
    Run(actionNotLoadedVideo);
    return false;
  }
  actionWatchVideo = actionType;
  AnalyticsController::LogRequestVideoReward(actionType);
  if (mainReady_ && Network().IsReady(AdFormat::Rewarded)) {
    _isShowingAds = true;
    // Everything the events need is stored before Show. If the display fails inside that call, the
    // displayFailed event has already cleared rewardPending_ and told the caller, and the return
    // value becomes false.
    _actionNotLoadedVideo = std::move(actionNotLoadedVideo);
    _actionClose = std::move(actionClose);
    _actionRewardVideo = std::move(actionReward);
    rewardPending_ = true;
    rewardFallback_ = false;
    startVideoReward = DateTime::Now();
    Network().Show(AdFormat::Rewarded, actionType);
    AnalyticsController::LogWatchVideo(actionType, true, true, Level());
    return rewardPending_;  // false when it failed to display at once
  }
  if (IsLoadedInterstitial()) {
    engine::Ref<AdmobAds> self(this);
    bool shown = ShowInterstitial(true, actionType, [self] {
      if (self) self->ShowInterstitialAd(true, nullptr, "", "");
    });
    AnalyticsController::LogWatchVideo(actionType, true, true, Level());
    if (!shown) {
      Run(actionNotLoadedVideo);
      return false;
    }
    // Stored after ShowInterstitial has returned: the advert waits for its popup, so its end,
    // where EndMainInterstitial reads rewardFallback_, lies in a later frame.
    _actionNotLoadedVideo = std::move(actionNotLoadedVideo);
    _actionClose = std::move(actionClose);
    _actionRewardVideo = std::move(actionReward);
    rewardPending_ = true;
    rewardFallback_ = true;
    return true;
  }
  Run(actionNotLoadedVideo);
  AnalyticsController::LogWatchVideo(actionType, false, true, Level());
  return false;
}

// ------------------------------------------------------------------- banners

void AdmobAds::SetUpBanner() {
  engine::Ref<AdmobAds> self(this);
  AdEvents events;
  events.loaded = [self](const AdInfo&) {
    if (!self) return;
    self->isLoadBannerMax = true;
    self->ShowBannerMax();
  };
  events.loadFailed = [self](const std::string&) {
    if (self) self->isLoadBannerMax = false;
  };
  events.paid = ReportMainRevenue;
  AdNetwork& network = Network();
  network.SetEvents(AdFormat::Banner, std::move(events));
  network.SetFormatParameter(AdFormat::Banner, "adaptive_banner", "true");
  network.Load(AdFormat::Banner);
}

void AdmobAds::ShowBannerMax() {
  if (IsRemoveAds() || isShowBannerMax || !isEnableMaxBanner) return;
  Network().Show(AdFormat::Banner, "");
  isShowBannerMax = true;
}

void AdmobAds::LoadBannerAdmob() {
  AdNetwork& network = Network();
  if (_bannerView) network.Destroy(AdFormat::SecondBanner);
  _bannerView = true;
  // Hidden around the load so that the banner appears through the loaded event, where
  // ShowBannerAdmob checks the setting and the removed adverts.
  network.Hide(AdFormat::SecondBanner);
  bannerLoadRequest.clear();
  lastRefreshCollapseBanner = DateTime::Now();
  set_IsCooldownAdmobBanner(true);
  engine::Ref<AdmobAds> self(this);
  AdEvents events;
  events.loaded = [self](const AdInfo&) {
    if (!self) return;
    self->isLoadedBannerAdmob = true;
    self->ShowBannerAdmob();
  };
  events.paid = [](const AdInfo& info) {
    AnalyticsController::LogAdsRevenue("admob", "banner", "banner", info.valueMicros / 1000000.0, info.currency,
                                       MediationType::Admob, true);
  };
  events.loadFailed = [self](const std::string&) {
    if (self) self->isLoadedBannerAdmob = false;
  };
  network.SetEvents(AdFormat::SecondBanner, std::move(events));
  network.Load(AdFormat::SecondBanner);
  network.Hide(AdFormat::SecondBanner);
}

void AdmobAds::ShowBannerAdmob() {
  if (isLoadedBannerAdmob && isEnableAdmobBanner && !IsRemoveAds() && _bannerView)
    Network().Show(AdFormat::SecondBanner, "");
}

void AdmobAds::ShowBanner() {
  if (IsRemoveAds()) return;
  ShowBannerMax();
  ShowBannerAdmob();
}

void AdmobAds::DestroyBanner() {
  // Hides the banners and, despite the method's name, does not destroy them; ShowBanner can bring
  // them back without asking for a new load.
  Network().Hide(AdFormat::Banner);
  Network().Hide(AdFormat::SecondBanner);
  isShowBannerMax = false;
}

void AdmobAds::RefreshCollapseBanner() {
  if (!_bannerView || (DateTime::Now() - lastRefreshCollapseBanner).TotalSeconds() < COLLAPSE_REFRESH_SECONDS) return;
  ServiceRandom& random = PlatformServices::Get().random();
  // The first 32 hex digits are cut into groups of 8, 4, 4, 4 and 12, the usual GUID layout. With
  // fewer than 20 digits the last substr would throw.
  std::string hex = random.Hex(128);
  std::string guid = hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
                     "-" + hex.substr(20, 12);
  bannerLoadRequest["collapsible_request_id"] = guid;
  AdNetwork& network = Network();
  network.SetFormatParameter(AdFormat::SecondBanner, "collapsible_request_id", guid);
  network.Destroy(AdFormat::SecondBanner);
  network.Load(AdFormat::SecondBanner);
}

void AdmobAds::set_IsCooldownAdmobBanner(bool value) {
  isCooldownAdmobBanner_ = value;
  float minimum = RemoteConfigController::Get(RemoteKeys::MINIMUM_TIME_SHOW_COLLAPSE);
  // The minimum is applied whichever value is set, and it just raises: with a minimum of 30, 10
  // becomes 30 and 45 stays.
  if (collapseCooldown_ < minimum) collapseCooldown_ = minimum;
}

// --------------------------------------------------------- medium rectangle

void AdmobAds::SetUpMRec() {
  engine::Ref<AdmobAds> self(this);
  AdEvents events;
  events.loaded = [self](const AdInfo&) {
    if (self) self->isLoadMrec = true;
  };
  events.loadFailed = [self](const std::string&) {
    if (self) self->isLoadMrec = false;
  };
  events.paid = [](const AdInfo& info) {
    AnalyticsController::LogAdsRevenue("mrec", "mrec", "mrec", info.revenue, "USD", MediationType::Max, true);
  };
  AdNetwork& network = Network();
  network.SetEvents(AdFormat::MRec, std::move(events));
  network.Load(AdFormat::MRec);
  network.Hide(AdFormat::MRec);
}

void AdmobAds::ShowMRec() {
  if (!isEnableMrec || !isLoadMrec || IsRemoveAds() || isShowingMRec) return;
  Network().Show(AdFormat::MRec, "");
  isShowingMRec = true;
  ShowBanner();
}

void AdmobAds::HideMRec() {
  if (!isEnableMrec) return;
  isShowingMRec = false;
  Network().Hide(AdFormat::MRec);
}

void AdmobAds::HideAllAds() {
  DestroyBanner();
  HideMRec();
}

// ------------------------------------------- second network's rewarded interstitial

void AdmobAds::LoadRewardedInterstitialAd() {
  AdNetwork& network = Network();
  engine::Ref<AdmobAds> self(this);
  AdEvents events = FreshSecondAdvert(AdFormat::SecondRewardedInterstitial, &AdmobAds::rewardedInterstitialAd,
                                      "rewarded interstitial ad");
  events.rewarded = [self](const AdInfo&, const AdReward& reward) {
    if (!self) return;
    // The reward moves to the slot that the hidden event reads once it has been earned. Closed
    // early, that slot is still empty and nothing is given.
    self->actionRewardInter = std::move(self->rewardInterReward_);
    self->rewardInterReward_ = nullptr;
    self->isRewardInter = true;
    AnalyticsController::LogWatchVideo(self->rewardInterType_, true, true, "");
    char amount[32];
    // %g drops trailing zeros, so an amount of 10.0 is logged as 10.
    std::snprintf(amount, sizeof amount, "%g", reward.amount);
    engine::Debug::Log("Rewarded interstitial ad rewarded the user. Type: " + reward.type + ", amount: " + amount +
                       ".");
  };
  events.hidden = [self](const AdInfo&) {
    if (!self) return;
    // The close callback runs first; the reward follows 0.1 s later.
    self->After(0.1f, [self] {
      if (!self) return;
      if (self->isRewardInter) Run(self->actionRewardInter);
      if (self) self->isRewardInter = false;
    });
    Run(self->actionCloseRewardInter);
    if (self) self->LoadRewardedInterstitialAd();
  };
  network.SetEvents(AdFormat::SecondRewardedInterstitial, std::move(events));
  network.Load(AdFormat::SecondRewardedInterstitial);
}

void AdmobAds::ShowRewardedInterstitialAd(Action actionReward, Action actionNotLoadedVideo, Action actionClose,
                                          const std::string& actionType) {
  engine::Ref<AdmobAds> self(this);
  actionCloseRewardInter = [self, actionClose = std::move(actionClose)] {
    if (actionClose) actionClose();
    if (self) self->set_IsCooldownAdmobBanner(true);
  };
  // Drops a reward left from an earlier advert, so it cannot be paid for this one.
  actionRewardInter = nullptr;
  if (rewardedInterstitialAd && Network().IsReady(AdFormat::SecondRewardedInterstitial)) {
    set_IsCooldownAdmobBanner(false);
    rewardInterReward_ = std::move(actionReward);
    rewardInterType_ = actionType;
    Network().Show(AdFormat::SecondRewardedInterstitial, actionType);
    return;
  }
  Run(actionNotLoadedVideo);
  LoadRewardedInterstitialAd();
}

// ------------------------------------------------------------------ app-open

void AdmobAds::SetUpAppOpen() {
  engine::Ref<AdmobAds> self(this);
  AdEvents events;
  events.hidden = [self](const AdInfo&) {
    if (!self) return;
    self->ClearShowingLater();
    Network().Load(AdFormat::AppOpen);
  };
  events.displayFailed = [self](const AdInfo&, const std::string&) {
    if (!self) return;
    self->_isShowingAds = false;
    Network().Load(AdFormat::AppOpen);
  };
  events.paid = ReportMainRevenue;
  Network().SetEvents(AdFormat::AppOpen, std::move(events));
  Network().Load(AdFormat::AppOpen);
}

void AdmobAds::OnAppStateChanged(AppState state) {
  if (!isAdmobInitDone) return;
  const std::string& scene = engine::SceneManager::GetActiveScene().name;
  if (scene == "LoadingScene" || scene == "LoadingInit" || scene == "Loading") return;
  if (state != AppState::Foreground) return;
  // No cover and no app-open advert for a player who removed the adverts.
  if (IsRemoveAds()) return;
  // MinValue stands for no attempt yet, and then the delay does not count. Later, with a delay of
  // 30, a return after 20 s shows nothing and one after 31 s can.
  bool attempted = oldTimeOpenAds != DateTime::MinValue();
  double elapsed = attempted ? static_cast<double>(TimeManager::CaculateTime(oldTimeOpenAds, DateTime::Now())) : 0;
  bool passed = !attempted || RemoteConfigController::Get(RemoteKeys::DELAY_SHOW_APP_OPEN_ADS) < elapsed;
  if (!passed || _isShowingAds || !windowLoadPrefab || !OpenAdsAvaliable()) return;
  FakeLoading* cover = engine::Instantiate(windowLoadPrefab.get());
  if (!cover) return;
  windowLoad = cover->gameObject();
  coverHeld_ = true;
  HoldAppOpenTimeScale();
  engine::Ref<AdmobAds> self(this);
  cover->ShowAds.Add([self] {
    if (self) self->ShowOpenAds();
  });
  cover->LoadEnd.Add([self] {
    if (self) self->OnCloseWindowLoad();
  });
}

// Asks whether no cover is up; whether an advert is loaded is checked later in ShowOpenAds.
bool AdmobAds::OpenAdsAvaliable() const { return !(windowLoad && windowLoad->activeSelf()); }

void AdmobAds::OnCloseWindowLoad() {
  if (!windowLoad) return;
  engine::Destroy(windowLoad.get());
  windowLoad = nullptr;
  if (coverHeld_) {
    coverHeld_ = false;
    ReleaseAppOpenTimeScale();
  }
}

void AdmobAds::HoldAppOpenTimeScale() {
  // Holds are counted. With two holders, the first stores the scale, say 1, and the second just
  // raises the count; the first release leaves time stopped and the last one restores 1.
  if (appOpenHolders_++ == 0) appOpenTimeScale_.Hold();
  engine::Time::set_timeScale(0);
}

void AdmobAds::ReleaseAppOpenTimeScale() {
  // An extra release ends here; otherwise the count would go below 0 and the next hold would not
  // store the scale.
  if (appOpenHolders_ == 0) return;
  if (--appOpenHolders_ == 0) appOpenTimeScale_.Release();
}

void AdmobAds::ShowOpenAds() {
  if (isShowingMRec) HideMRec();
  if (mainReady_ && Network().IsReady(AdFormat::AppOpen)) {
    _isShowingAds = true;
    Network().Show(AdFormat::AppOpen, "");
    AnalyticsController::LogOpenMaxShow();
  } else {
    if (mainReady_) Network().Load(AdFormat::AppOpen);
    if (AppOpenAdManager* appOpen = AppOpenAds(*this)) appOpen->ShowAdIfAvailable();
  }
  // Set whether or not an advert came, so OnAppStateChanged measures its delay from the attempt.
  oldTimeOpenAds = DateTime::Now();
}

void AdmobAds::OnShowOpenMax() {
  if (mainReady_ && Network().IsReady(AdFormat::AppOpen)) {
    Network().Show(AdFormat::AppOpen, "");
    _isShowingAds = true;
  } else if (mainReady_) {
    Network().Load(AdFormat::AppOpen);
  }
}

void AdmobAds::SetScreenMRec(bool shown) {
  AdmobAds* ads = GameController::Ads();
  if (shown) {
    isMustShowMrec = true;
    // Shown at this frame's update, once the screen that wants it has asked
    // for its interstitial: a rectangle under a full-screen advert is hidden
    // again at once and nobody sees it.
    if (ads) ads->mrecWaiting_ = true;
  } else {
    if (ads) {
      ads->mrecWaiting_ = false;
      ads->HideMRec();
    }
    isMustShowMrec = false;
  }
}

void AdmobAds::ShowInterstitialPair(bool back, const std::string& placement, Action then) {
  AdmobAds* ads = GameController::Ads();
  if (!ads) {
    Run(then);
    return;
  }
  // The second step runs after the first advert's close, when the ads object may be gone; then
  // `then` is run directly, so the caller goes on in both cases.
  engine::Ref<AdmobAds> wrapper(ads);
  Action second = [wrapper, then]() mutable {
    if (AdmobAds* a = wrapper.get())
      a->ShowInterstitialAd(true, then, "", "");
    else
      Run(then);
  };
  // False lets the clock decide on the main advert. If it is too early, the close callback runs at
  // once and the second step tries the other network, announced by the popup.
  if (back)
    ads->ShowInterstitialBack(false, placement, second, nullptr, "", true);
  else
    ads->ShowInterstitial(false, placement, second, nullptr, "", true);
}
