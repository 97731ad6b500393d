/*
 * Checks names and writes each accepted event or user property as one log line under a session id
 * drawn once per object. A refused name throws before anything is written, so a bad call leaves no
 * partial record. The dependency check is separate: it answers through the clock and does not gate
 * logging.
 */
#include "services/platform/LocalAnalytics.h"

#include <cctype>
#include <stdexcept>

const char* AnalyticsService::StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enum, which then reads as "other".
  return "UnavailableOther";
}

LocalAnalytics::LocalAnalytics(const std::string& dataDir, AnalyticsSettings settings, ServiceClock& clock,
                               ServiceRandom& random)
    : settings_(settings), clock_(clock), sessionId_(random.Hex(64)), log_(dataDir, "analytics", clock) {}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // The status is copied out, so the delayed answer needs nothing from this object. An empty
  // callback is accepted and simply hears nothing.
  DependencyStatus status = settings_.dependencies;
  clock_.After(settings_.checkDelay, [done = std::move(done), status] {
    if (done) done(status);
  });
}

bool LocalAnalytics::ValidName(const std::string& name, size_t longest) {
  // The cast matters: the character functions are undefined for negative char values, which bytes
  // above 127 can be.
  if (name.empty() || name.size() > longest || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  // Only a whole prefix counts: "ga_start" is refused, while "game_start" passes because its third
  // letter is "m".
  for (const char* reserved : {"firebase_", "google_", "ga_"})
    if (name.rfind(reserved, 0) == 0) return false;
  return true;
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!ValidName(name, 40)) throw std::invalid_argument("the event name \"" + name + "\" is not one the service takes");
  // Parameters are gathered first and written once at the end. If a name comes twice, the later
  // value replaces the earlier.
  ServiceLog::Record values = ServiceLog::Record::object();
  for (const AnalyticsParameter& p : parameters) {
    if (!ValidName(p.name, 40))
      throw std::invalid_argument("the parameter name \"" + p.name + "\" of event " + name +
                                  " is not one the service takes");
    // Visiting the variant keeps each value's own type in the JSON, so numbers are not turned into
    // text.
    std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
  }
  log_.Write("event", {{"session", sessionId_}, {"name", name}, {"parameters", values}});
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  // The limit is shorter than for events: 24 characters pass, 25 throw.
  if (!ValidName(name, 24))
    throw std::invalid_argument("the user property name \"" + name + "\" is not one the service takes");
  log_.Write("user_property", {{"session", sessionId_}, {"name", name}, {"value", value}});
}
