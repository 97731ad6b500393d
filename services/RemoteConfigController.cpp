#include "services/RemoteConfigController.h"

#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"

namespace {
const bool resetInstalled = [] {
  engine::AddResetHook(&RemoteConfigController::Reset);
  return true;
}();
}  // namespace

bool RemoteConfigController::GetBoolConfig(const std::string& key, bool defaultValue) {
  if (!knownKeys.count(key)) return defaultValue;
  auto it = activatedValues.find(key);
  if (it == activatedValues.end()) return defaultValue;
  return it->second == "true" || it->second == "1" || it->second == "True";
}

float RemoteConfigController::GetFloatConfig(const std::string& key, float defaultValue) {
  if (!knownKeys.count(key)) return defaultValue;
  auto it = activatedValues.find(key);
  if (it == activatedValues.end()) return defaultValue;
  const std::string& text = it->second;
  float v = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(v) ? v : defaultValue;
}

void RemoteConfigController::ReloadFirebaseKeys() {
  knownKeys.clear();
  for (auto& [k, v] : activatedValues) knownKeys.insert(k);
}

void RemoteConfigController::Reset() {
  isFetchDone = false;
  activatedValues.clear();
  knownKeys.clear();
}
