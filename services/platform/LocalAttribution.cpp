/*
 * Collects the set-up calls as plain flags, writes them into one start record, and then hands the
 * conversion data to the listener through the clock. InitSDK() and the debug and revenue switches
 * have to come before StartSDK() to show in that record.
 */
#include "services/platform/LocalAttribution.h"

LocalAttribution::LocalAttribution(const std::string& dataDir, AttributionSettings settings, ServiceClock& clock)
    : settings_(std::move(settings)), clock_(clock), log_(dataDir, "attribution", clock) {}

void LocalAttribution::InitSDK(const std::string& devKey, const std::string& appId, ConversionListener* listener) {
  // Only the key's presence is kept, so the key cannot reach the log. The listener is a borrowed
  // pointer: its owner must remove it before it dies.
  hasDevKey_ = !devKey.empty();
  appId_ = appId;
  listener_ = listener;
}

void LocalAttribution::StartSDK() {
  if (started_) return;
  started_ = true;
  log_.Write("start", {{"app_id", appId_},
                       {"dev_key", hasDevKey_ ? "present" : "absent"},
                       {"debug", debug_},
                       {"ad_revenue", adRevenueStarted_},
                       {"ad_revenue_debug", adRevenueDebug_},
                       {"conversion_listener", listener_ != nullptr}});
  // With no listener at the start nothing is scheduled, and since the start runs once, one set
  // later gets no conversion data.
  if (!listener_) return;
  std::string data = settings_.conversionData.dump();
  clock_.After(settings_.conversionDelay, [this, data] {
    // Looked up again after the delay, so a listener removed in the meantime is not called.
    if (listener_) listener_->onConversionDataSuccess(data);
  });
}

void LocalAttribution::LogAdRevenue(const AdRevenue& revenue, const std::map<std::string, std::string>& additional) {
  // The additional pairs are nested under "parameters", so their names cannot clash with the fixed
  // fields.
  log_.Write("ad_revenue", {{"monetization_network", revenue.monetizationNetwork},
                            {"mediation_network", revenue.mediationNetwork},
                            {"revenue", revenue.revenue},
                            {"currency", revenue.currency},
                            {"parameters", additional}});
}

void LocalAttribution::UpdateServerUninstallToken(const std::string& token) {
  log_.Write("uninstall_token", {{"token", token.empty() ? "absent" : "present"}});
}

void LocalAttribution::Log(const std::string& tag, const std::string& text) {
  log_.Write("log", {{"tag", tag}, {"text", text}});
}
