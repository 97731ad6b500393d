// The local stand-in of the attribution service: "service-log/attribution.jsonl"
// gets its start record (the application id; the developer key only as
// present or absent), every revenue record, every uninstall-token call
// (never the token) and the lines of its logger. After its start it tells
// the listener once, on the main thread, the conversion data set in
// services.json (by default an organic install).
#pragma once
#include <nlohmann/json.hpp>

#include "services/platform/AttributionService.h"
#include "services/platform/ServiceClock.h"
#include "services/platform/ServiceLog.h"

struct AttributionSettings {
  nlohmann::json conversionData = {{"status", "organic"}};
  double conversionDelay = 0.5;  // seconds from the start to the conversion callback
};

class LocalAttribution : public AttributionService {
 public:
  LocalAttribution(const std::string& dataDir, AttributionSettings settings, ServiceClock& clock);

  void SetIsDebug(bool debug) override { debug_ = debug; }
  void SetAdRevenueDebug(bool debug) override { adRevenueDebug_ = debug; }
  void InitSDK(const std::string& devKey, const std::string& appId, ConversionListener* listener) override;
  void RemoveConversionListener(ConversionListener* listener) override {
    if (listener_ == listener) listener_ = nullptr;
  }
  void StartAdRevenue() override { adRevenueStarted_ = true; }
  void StartSDK() override;
  void LogAdRevenue(const AdRevenue& revenue, const std::map<std::string, std::string>& additional) override;
  void UpdateServerUninstallToken(const std::string& token) override;
  void Log(const std::string& tag, const std::string& text) override;

  bool started() const { return started_; }
  const std::string& logPath() const { return log_.path(); }

 private:
  AttributionSettings settings_;
  ServiceClock& clock_;
  ServiceLog log_;
  bool debug_ = false;
  bool adRevenueDebug_ = false;
  bool adRevenueStarted_ = false;
  bool started_ = false;
  bool hasDevKey_ = false;
  std::string appId_;
  ConversionListener* listener_ = nullptr;
};
