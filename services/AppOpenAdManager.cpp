/*
 * Runs the app-open advert as a cycle: LoadAd sends a request, the loaded event stamps the time,
 * ShowAdIfAvailable shows the advert, and the hidden event frees it and requests the next. The
 * network's events, registered anew before each load and show, drive this state. The time scale is
 * held from the displayed event until the hidden one or the component's destruction.
 */
#include "services/AppOpenAdManager.h"

#include "app/GameController.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Content.h"
#include "services/AdmobAds.h"
#include "services/AnalyticsController.h"
#include "services/UseProfile.h"

REGISTER_COMPONENT(AppOpenAdManager);

namespace {
constexpr AdFormat kFormat = AdFormat::SecondAppOpen;
}

void AppOpenAdManager::SetEvents() {
  engine::Ref<AppOpenAdManager> self(this);
  AdEvents events;
  events.loaded = [self](const AdInfo&) {
    if (!self) return;
    self->loading_ = false;
    self->ad = true;
    self->loadTime = engine::DateTime::UtcNow();
    // Moved out and cleared before the call, so a completion that calls LoadAd again does not have
    // its new callback wiped.
    Action completion = std::move(self->completion_);
    self->completion_ = nullptr;
    if (completion) completion();
  };
  events.loadFailed = [self](const std::string& error) {
    if (!self) return;
    self->loading_ = false;
    self->completion_ = nullptr;
    engine::Debug::Log("Failed to load the ad. (reason: " + error + ")");
  };
  events.paid = [](const AdInfo& info) {
    // The value arrives in millionths of the currency unit: 2500000 becomes 2.5.
    AnalyticsController::LogAdsRevenue("appopen", "appopen", "appopen", info.valueMicros / 1000000.0, "USD",
                                       MediationType::Admob, true);
  };
  events.displayed = [self](const AdInfo&) {
    if (!self) return;
    self->isShowingAd = true;
    self->HoldTimeScale();
  };
  events.hidden = [self](const AdInfo&) {
    if (!self) return;
    self->ReleaseTimeScale();
    self->isShowingAd = false;
    self->ad = false;
    AdmobAds::Network().Destroy(kFormat);
    self->LoadAd(nullptr);
  };
  // No time scale is released here: it is held only once an advert has been displayed.
  events.displayFailed = [self](const AdInfo&, const std::string&) {
    if (!self) return;
    self->ad = false;
    self->LoadAd(nullptr);
  };
  AdmobAds::Network().SetEvents(kFormat, std::move(events));
}

void AppOpenAdManager::LoadAd(Action completion) {
  SetEvents();
  // A fresh request: whatever is held or awaited goes.
  ad = false;
  AdmobAds::Network().Destroy(kFormat);
  completion_ = std::move(completion);
  loading_ = true;
  AdmobAds::Network().Load(kFormat);
}

bool AppOpenAdManager::IsAdAvailable() const {
  return ad && (engine::DateTime::UtcNow() - loadTime).TotalHours() < AD_LIFETIME_HOURS;
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (UseProfile::IsRemoveAds()) return;
  if (!IsAdAvailable() || isShowingAd) {
    LoadAd(nullptr);
    return;
  }
  openAdsShow = true;
  SetEvents();
  AdmobAds::Network().Show(kFormat, "");
}

void AppOpenAdManager::OnAppStateChanged(int state) {
  if (state == static_cast<int>(AppState::Foreground)) ShowAdIfAvailable();
}

AdmobAds* AppOpenAdManager::Wrapper() {
  GameController* game = GameController::Instance();
  if (game && game->admobAds) return game->admobAds.get();
  return GetComponent<AdmobAds>();
}

void AppOpenAdManager::HoldTimeScale() {
  // A second displayed event must not pass: it would save the 0 set below as the scale to return
  // to.
  if (timeScaleHeld_) return;
  timeScaleHeld_ = true;
  // Shown behind the wrapper's cover, it shares the cover's hold: the cover's
  // own stop must not be what this advert gives back when it closes.
  if (AdmobAds* ads = Wrapper()) {
    // Remembered so that the release goes to the holder that was asked, even if Wrapper would by
    // then answer another.
    heldByWrapper_ = ads;
    ads->HoldAppOpenTimeScale();
    return;
  }
  heldByWrapper_ = nullptr;
  timeScale_ = engine::Time::timeScale();
  engine::Time::set_timeScale(0);
}

void AppOpenAdManager::ReleaseTimeScale() {
  if (!timeScaleHeld_) return;
  timeScaleHeld_ = false;
  if (heldByWrapper_) {
    heldByWrapper_->ReleaseAppOpenTimeScale();
    heldByWrapper_ = nullptr;
    return;
  }
  engine::Time::set_timeScale(timeScale_);
}

// The event handlers do nothing once the component is gone, so a hold still open has to end here.
void AppOpenAdManager::OnDestroy() { ReleaseTimeScale(); }
