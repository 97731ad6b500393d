// Holder of the second network's app-open advert, on the application root:
// loads one, keeps it for 4 hours, and shows it when the ad wrapper asks on
// the return to the foreground. The time scale stands at 0 while it shows;
// it shares the wrapper's hold with the cover, so the scale from before the
// cover comes back when the later of the two closes.
#pragma once
#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class AdmobAds;

class AppOpenAdManager : public engine::Component {
 public:
  using Action = std::function<void()>;
  static constexpr double AD_LIFETIME_HOURS = 4;

  bool ad = false;         // an advert is held
  engine::DateTime loadTime;  // universal time of its load
  bool isShowingAd = false;
  bool openAdsShow = false;   // a show has started (nothing reads it)
  std::string AD_UNIT_ID;     // unused: loading uses the build's unit

  void Init() {}
  // Loads an advert; `completion` runs when one has loaded.
  void LoadAd(Action completion);
  void ShowAdIfAvailable();
  // Held, and loaded less than 4 hours ago.
  bool IsAdAvailable() const;
  void OnAppStateChanged(int state);
  void OnDestroy() override;

 private:
  bool loading_ = false;
  Action completion_;
  bool timeScaleHeld_ = false;
  float timeScale_ = 1;  // when no wrapper holds it
  engine::Ref<AdmobAds> heldByWrapper_;
  void SetEvents();
  AdmobAds* Wrapper();
  void HoldTimeScale();
  void ReleaseTimeScale();
};
