/*
 * Passes log lines to the installed sink or, without one, to standard error; one mutex guards the
 * sink, the quiet flag and the output. Quiet mode and the prefixes apply to standard error only,
 * so a sink gets plain lines too, with their type.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Application.h"

namespace engine {
namespace {
std::mutex g_mutex;
Debug::Sink g_sink;
bool g_quiet = false;
}  // namespace

void Debug::Log(const std::string& m) { Write(LogType::Log, m); }
void Debug::LogWarning(const std::string& m) { Write(LogType::Warning, m); }
void Debug::LogError(const std::string& m) { Write(LogType::Error, m); }
void Debug::LogDeveloper(const std::string& m) {
  if (Application::developerMode()) Write(LogType::Log, m);
}

void Debug::Write(LogType type, const std::string& message) {
  // Held while the sink runs, so a sink must not log or call SetSink: std::mutex is not recursive.
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_sink) {
    g_sink(type, message);
    return;
  }
  if (type == LogType::Log && g_quiet) return;
  const char* prefix = type == LogType::Error ? "error: " : (type == LogType::Warning ? "warning: " : "");
  std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

void Debug::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_sink = std::move(sink);
}

void Debug::SetQuiet(bool quiet) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_quiet = quiet;
}

}  // namespace engine
