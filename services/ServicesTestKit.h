// Test code only: the stand-ins' settings of a test's data folder, and
// remote values as a fetch and an activation of this run would bring them.
#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "services/RemoteConfigController.h"
#include "services/platform/PlatformServices.h"

// Writes services.json into the data folder; the services are made again from it on their next use.
inline void UseServiceSettings(const std::string& dataDir, const nlohmann::json& settings) {
  std::filesystem::create_directories(dataDir);
  std::ofstream(dataDir + "/services.json") << settings.dump(1);
  PlatformServices::Shutdown();
}

// The values become the source, the fetched and the active set, and their keys known.
inline void PublishRemoteConfig(const nlohmann::json& values) {
  PlatformServices::Get().localRemoteConfig().Publish(values);
  RemoteConfigController::ReloadFirebaseKeys();
}
