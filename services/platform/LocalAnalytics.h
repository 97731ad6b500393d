// The local stand-in of the analytics service: every event and user property
// is one JSON line of "service-log/analytics.jsonl" (universal time, the
// session id, the kind "event" or "user_property", the name, and the typed
// parameters or the value). It refuses names as the service does (1 to 40
// letters, digits and underscores, starting with a letter; not "firebase_",
// "google_" or "ga_"). Its dependency check answers after a set delay, with
// the status services.json sets.
#pragma once
#include "services/platform/AnalyticsService.h"
#include "services/platform/ServiceClock.h"
#include "services/platform/ServiceLog.h"
#include "services/platform/ServiceRandom.h"

struct AnalyticsSettings {
  AnalyticsService::DependencyStatus dependencies = AnalyticsService::DependencyStatus::Available;
  double checkDelay = 0.2;  // seconds until the dependency check answers
};

class LocalAnalytics : public AnalyticsService {
 public:
  LocalAnalytics(const std::string& dataDir, AnalyticsSettings settings, ServiceClock& clock, ServiceRandom& random);

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

  const std::string& sessionId() const { return sessionId_; }
  const std::string& logPath() const { return log_.path(); }
  // True for a name the service takes (an event's, a parameter's or a property's).
  static bool ValidName(const std::string& name, size_t longest);

 private:
  AnalyticsSettings settings_;
  ServiceClock& clock_;
  std::string sessionId_;
  ServiceLog log_;
};
