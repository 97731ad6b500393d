/*
 * Appends records to a file as single JSON lines, and converts universal times to ISO text and
 * back. Write stamps and serialises its line before it takes the mutex, then opens the file anew
 * for that line, so no handle stays open between calls. ParseIsoTime accepts what IsoTime
 * produces.
 */
#include "services/platform/ServiceLog.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"

ServiceLog::ServiceLog(const std::string& dataDir, const std::string& name, const ServiceClock& clock)
    : path_(dataDir + "/" + FOLDER + "/" + name + ".jsonl"), clock_(clock) {}

std::string ServiceLog::IsoTime(const engine::DateTime& utc) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.Year(), utc.Month(), utc.Day(),
                utc.Hour(), utc.Minute(), utc.Second(), utc.Millisecond());
  return text;
}

void ServiceLog::Write(const std::string& kind, const Record& fields) {
  Record line = Record::object();
  line["time"] = IsoTime(clock_.UtcNow());
  line["kind"] = kind;
  // A field named "time" or "kind" replaces the stamped value but keeps its place at the front.
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  // Replacement characters for bad UTF-8, so every line stays JSON.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // Guards both the append and `warned_`, so lines from two threads cannot mix and the warning
  // comes once.
  std::lock_guard<std::mutex> lock(mutex_);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  if (out) out << text << '\n';
  if (out) return;
  if (!warned_) engine::Debug::LogWarning("Services: cannot write " + path_ + "; its records are dropped");
  warned_ = true;
}

// `utc` is written only on success, so callers can pass a field that holds its default.
bool ServiceLog::ParseIsoTime(const std::string& text, engine::DateTime& utc) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  char separator = 0;
  int used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &year, &month, &day, &separator, &hour, &minute,
                  &second, &used) != 7 ||
      (separator != 'T' && separator != ' '))
    return false;
  std::string rest = text.substr(static_cast<size_t>(used));
  // The fraction needs exactly three digits: ".250Z" consumes 4 characters and leaves "Z", while
  // ".25Z" consumes 3 and is refused.
  if (rest.size() >= 4 && rest[0] == '.') {
    int digits = 0;
    if (std::sscanf(rest.c_str(), ".%3d%n", &millisecond, &digits) != 1 || digits != 4) return false;
    rest = rest.substr(4);
  }
  if (!rest.empty() && rest != "Z") return false;
  if (month < 1 || month > 12 || day < 1 || day > engine::DateTime::DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59 || year < 1)
    return false;
  utc = engine::DateTime(year, month, day, hour, minute, second, millisecond, engine::DateTimeKind::Utc);
  return true;
}
