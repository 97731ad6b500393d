// The analytics facade: events with text parameters, appended as JSON lines to
// "analytics.jsonl" in the data folder once the backend is ready, and queued
// in order until then. The root holds the component; the events are static.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

class AnalyticsController : public engine::Component {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  static inline const std::string FILE_NAME = "analytics.jsonl";

  static void LogEventFirebase(const std::string& name, const Parameters& parameters = {});
  // The backend is up: the queued events are written, in order.
  static void SetReady();
  static bool ready() { return ready_; }
  // Path of the events file.
  static std::string filePath();
  static void Reset();

 private:
  static void Write(const std::string& name, const Parameters& parameters);
  static inline bool ready_ = false;
  static inline std::vector<std::pair<std::string, Parameters>> queue_;
};
