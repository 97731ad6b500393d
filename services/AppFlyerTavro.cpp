/*
 * Feeds the attribution service from three sides: push tokens, start-up settings and advert
 * revenue. Awake copies the build's key and id into the static fields and subscribes to tokens;
 * Start then hands those fields to the service, so Awake has to run first. Replies to the
 * conversion listener come back as JSON and are kept as flat dictionaries, while OnDestroy undoes
 * the token and listener registrations.
 */
#include "services/AppFlyerTavro.h"

#include "engine/core/Debug.h"
#include "engine/scene/Content.h"
#include "services/RemoteConfigController.h"
#include "services/platform/PlatformServices.h"

REGISTER_COMPONENT(AppFlyerTavro);

int AppFlyerTavro::MediationNetworkCode(MediationType mediationType) {
  switch (mediationType) {
    case MediationType::Admob: return 1;
    case MediationType::Max: return 3;
  }
  return 12;
}

void AppFlyerTavro::LogRevenue(const std::string& placement, MediationType mediationType, const std::string& unit,
                               const std::string& format, double value, const std::string& currency) {
  // A standard exception while the record is built or sent costs only that record and a warning;
  // it does not reach the caller.
  try {
    AttributionService::AdRevenue revenue{MediationTypeName(mediationType), MediationNetworkCode(mediationType),
                                          value, currency};
    PlatformServices::Get().attribution().LogAdRevenue(
        revenue, {{"ad_unit", unit}, {"ad_type", format}, {"placement", placement}});
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("AppFlyerTavro: the revenue record is dropped: ") + e.what());
  }
}

void AppFlyerTavro::OnTokenReceived(AttributionService& attribution, const std::string& token) {
  attribution.UpdateServerUninstallToken(token);
}

void AppFlyerTavro::Awake() {
  PlatformServices& services = PlatformServices::Get();
  devKey = services.settings().build.attributionDevKey;
  appId = services.settings().build.attributionAppId;
  AttributionService* attribution = &services.attribution();
  // The callback captures the service and not this component, so a token arriving on the worker
  // touches no component field; the handle is kept for OnDestroy.
  tokenHandle_ = services.push().AddTokenReceived(
      [attribution](const std::string& token) { OnTokenReceived(*attribution, token); });
  instance_ = this;
}

void AppFlyerTavro::Start() {
  AttributionService& attribution = PlatformServices::Get().attribution();
  // Both debug switches are set before InitSDK and the two start calls, so they are in place from
  // the first start-up step.
  attribution.SetIsDebug(isDebug);
  attribution.SetAdRevenueDebug(isDebug);
  attribution.InitSDK(devKey, appId, getConversionData ? this : nullptr);
  attribution.StartAdRevenue();
  attribution.StartSDK();
  engine::Debug::Log("AppFlyerTavro: the attribution service has started");
}

void AppFlyerTavro::OnDestroy() {
  // At shutdown the services may be gone first; then there is nothing left to unregister from.
  if (!PlatformServices::exists()) return;
  PlatformServices& services = PlatformServices::Get();
  services.push().Remove(tokenHandle_);
  services.attribution().RemoveConversionListener(this);
}

std::map<std::string, std::string> AppFlyerTavro::Dictionary(const std::string& json) {
  std::map<std::string, std::string> dictionary;
  engine::Json j;
  std::string error;
  if (!ParseRemoteJson(json, j, error) || !j.is_object()) return dictionary;
  // Texts are taken bare, since dump would keep their quotes; other values are dumped:
  // {"a":"x","n":5} gives a = x and n = 5.
  for (auto it = j.begin(); it != j.end(); ++it)
    dictionary[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
  return dictionary;
}

void AppFlyerTavro::onConversionDataSuccess(const std::string& data) {
  PlatformServices::Get().attribution().Log("didReceiveConversionData", data);
  if (isDebug) engine::Debug::Log("AppFlyerTavro: didReceiveConversionData " + data);
  conversionData = Dictionary(data);
}

void AppFlyerTavro::onConversionDataFail(const std::string& error) {
  PlatformServices::Get().attribution().Log("didReceiveConversionDataWithError", error);
}

void AppFlyerTavro::onAppOpenAttribution(const std::string& data) {
  PlatformServices::Get().attribution().Log("onAppOpenAttribution", data);
  appOpenAttribution = Dictionary(data);
}

void AppFlyerTavro::onAppOpenAttributionFailure(const std::string& error) {
  PlatformServices::Get().attribution().Log("onAppOpenAttributionFailure", error);
}
