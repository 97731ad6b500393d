#include "services/RemoteConfigController.h"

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

void RemoteConfigController::ReloadFirebaseKeys() {
  knownKeys.clear();
  for (auto& [k, v] : activatedValues) knownKeys.insert(k);
}

void RemoteConfigController::Reset() {
  isFetchDone = false;
  activatedValues.clear();
  knownKeys.clear();
}
