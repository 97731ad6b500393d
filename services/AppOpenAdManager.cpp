#include "services/AppOpenAdManager.h"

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
    AnalyticsController::LogAdsRevenue("appopen", "appopen", "appopen", info.valueMicros / 1000000.0, "USD",
                                       MediationType::Admob, true);
  };
  events.displayed = [self](const AdInfo&) {
    if (!self) return;
    self->isShowingAd = true;
    if (!self->timeScaleHeld_) {
      self->timeScaleHeld_ = true;
      self->timeScale_ = engine::Time::timeScale();
    }
    engine::Time::set_timeScale(0);
  };
  events.hidden = [self](const AdInfo&) {
    if (!self) return;
    engine::Time::set_timeScale(self->timeScaleHeld_ ? self->timeScale_ : 1);
    self->timeScaleHeld_ = false;
    self->isShowingAd = false;
    self->ad = false;
    AdmobAds::Network().Destroy(kFormat);
    self->LoadAd(nullptr);
  };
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

void AppOpenAdManager::OnDestroy() {
  if (timeScaleHeld_) engine::Time::set_timeScale(timeScale_);
  timeScaleHeld_ = false;
}
