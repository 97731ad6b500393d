// One file of JSON lines under the data folder's "service-log/": what a
// stand-in did, one object a line, each stamped with the universal time and
// its kind first. Safe from any thread; a line that cannot be written is
// dropped with one warning for the file.
#pragma once
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "services/platform/ServiceClock.h"

class ServiceLog {
 public:
  using Record = nlohmann::ordered_json;
  static constexpr const char* FOLDER = "service-log";

  // The log `name` + ".jsonl" in the folder's "service-log/".
  ServiceLog(const std::string& dataDir, const std::string& name, const ServiceClock& clock);
  // Appends {"time": ..., "kind": kind, ...fields}.
  void Write(const std::string& kind, const Record& fields = Record::object());
  const std::string& path() const { return path_; }
  // "2025-06-01T12:00:00.250Z"
  static std::string IsoTime(const engine::DateTime& utc);
  // Reads "2025-06-01T12:00:00Z", "2025-06-01 12:00:00" or either with
  // milliseconds as universal time; false for anything else.
  static bool ParseIsoTime(const std::string& text, engine::DateTime& utc);

 private:
  std::string path_;
  const ServiceClock& clock_;
  std::mutex mutex_;
  bool warned_ = false;
};
