// The analytics service as the game's reporting sees it: the check of its
// native dependencies, events with typed parameters and user properties.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// One event parameter: a text, a whole number or a decimal number.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;

  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
  AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
  bool operator==(const AnalyticsParameter&) const = default;
};

class AnalyticsService {
 public:
  // The service's own names of its standard events and parameters.
  static constexpr const char* EventLevelStart = "level_start";
  static constexpr const char* EventLevelEnd = "level_end";
  static constexpr const char* ParameterLevel = "level";
  static constexpr const char* ParameterValue = "value";
  static constexpr const char* ParameterCurrency = "currency";
  static constexpr const char* ParameterSuccess = "success";

  enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther
  };
  static const char* StatusName(DependencyStatus status);

  virtual ~AnalyticsService() = default;
  // Checks (and would fix) what the service needs on the device; `done` runs
  // on the main thread with the status.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  // Throws std::invalid_argument for a name the service refuses.
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};
