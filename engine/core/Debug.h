// The small developer log: lines go to standard error, or to a sink a test installs.
#pragma once
#include <functional>
#include <string>

namespace engine {

enum class LogType { Log, Warning, Error };

class Debug {
 public:
  using Sink = std::function<void(LogType, const std::string&)>;
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
  // A plain line for developers: written only when the game runs with --developer.
  static void LogDeveloper(const std::string& message);
  static void Write(LogType type, const std::string& message);
  // Replaces the destination of log lines; an empty sink restores standard error.
  static void SetSink(Sink sink);
  // Plain lines (Log) are dropped while quiet; warnings and errors still go out.
  static void SetQuiet(bool quiet);
};

}  // namespace engine
