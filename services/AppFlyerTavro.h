// The attribution component of the application root: on creation it hands
// every push registration token to the attribution service as its
// uninstall-tracking token; when it starts it starts the service with the
// build's developer key and application id (from services.json) and, when
// asked, listens for the install's conversion data. Advert revenue goes to
// the service through LogRevenue.
#pragma once
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "services/MediationType.h"
#include "services/platform/AttributionService.h"

class AppFlyerTavro : public engine::Component, public AttributionService::ConversionListener {
 public:
  // Build settings, read from services.json when the component wakes.
  static inline std::string devKey;
  static inline std::string appId;
  bool isDebug = false;
  bool getConversionData = true;
  // The conversion data of the install as a dictionary (nothing reads it).
  std::map<std::string, std::string> conversionData;
  std::map<std::string, std::string> appOpenAttribution;

  template <class F>
  static void Declare(F& f) {
    f.field("isDebug", &AppFlyerTavro::isDebug).field("getConversionData", &AppFlyerTavro::getConversionData);
  }

  static AppFlyerTavro* instance() { return instance_.get(); }

  // One advert revenue record: the network's name and code (Admob 1, Max 3,
  // anything else 12), the value and currency, and the unit, format and placement.
  static void LogRevenue(const std::string& placement, MediationType mediationType, const std::string& unit,
                         const std::string& format, double value, const std::string& currency);
  // The service's code of a mediation network.
  static int MediationNetworkCode(MediationType mediationType);
  // Hands a registration token on; runs on push messaging's worker.
  static void OnTokenReceived(AttributionService& attribution, const std::string& token);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void onConversionDataSuccess(const std::string& data) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& data) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

  static void Reset() { instance_ = nullptr; }

 private:
  // A JSON object's members as texts; empty for anything else.
  static std::map<std::string, std::string> Dictionary(const std::string& json);

  static inline engine::Ref<AppFlyerTavro> instance_;
  int tokenHandle_ = 0;
};
