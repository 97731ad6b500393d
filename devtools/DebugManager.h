// The game's log facade of an older build: every operation is kept so that
// calls still compile, and writes nothing.
#pragma once
#include <string>

class DebugManager {
 public:
  static void LogError(const std::string& /*message*/) {}
  static void Log(const std::string& /*tag*/, const std::string& /*message*/) {}
  static void Log(const std::string& /*message*/) {}
  template <class... Args>
  static void LogErrorFormat(const std::string& /*format*/, const Args&... /*arguments*/) {}
};
