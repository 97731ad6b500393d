// The attribution service as the game sees it: start-up with a developer key
// and an application id, a conversion-data listener, advert revenue records,
// the uninstall-tracking token and the service's own logger.
#pragma once
#include <map>
#include <string>

class AttributionService {
 public:
  // Told how the install was attributed; called on the main thread.
  class ConversionListener {
   public:
    virtual ~ConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
  };
  // One advert revenue record.
  struct AdRevenue {
    std::string monetizationNetwork;
    int mediationNetwork = 0;  // the service's code of the mediation network
    double revenue = 0;
    std::string currency;
  };

  virtual ~AttributionService() = default;
  virtual void SetIsDebug(bool debug) = 0;
  virtual void SetAdRevenueDebug(bool debug) = 0;
  virtual void InitSDK(const std::string& devKey, const std::string& appId, ConversionListener* listener) = 0;
  // A listener that goes away first says so; nothing is told to it afterwards.
  virtual void RemoveConversionListener(ConversionListener* listener) = 0;
  virtual void StartAdRevenue() = 0;
  virtual void StartSDK() = 0;
  virtual void LogAdRevenue(const AdRevenue& revenue, const std::map<std::string, std::string>& additional) = 0;
  // Safe from any thread.
  virtual void UpdateServerUninstallToken(const std::string& token) = 0;
  // The service's logger: a tagged line of text.
  virtual void Log(const std::string& tag, const std::string& text) = 0;
};
