// Test code only: the stand-ins' settings of a test's data folder, remote
// values as a fetch and an activation of this run would bring them, and the
// fixture of the service layer's tests.
#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/testing/EngineTest.h"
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


// A test of the service layer: its files in the test's data folder, its
// fetch workers waited for, its JSON lines read back.
class ServicesTest : public engine::EngineTest {
 protected:
  // Writes the data folder's remote-config.json.
  void WriteRemoteConfig(const nlohmann::json& values) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir + "/remote-config.json") << values.dump();
  }
  // Steps frames of dt until `count` fetches have reached their worker (at
  // most `limit` seconds), then waits for the workers; false when they never started.
  bool FinishFetches(int count = 1, double limit = 120, double dt = 0.05) {
    LocalRemoteConfig& remote = PlatformServices::Get().localRemoteConfig();
    for (double t = 0; remote.fetchesStarted() < count && t < limit; t += dt) Step(1, dt);
    remote.WaitForWorkers();
    return remote.fetchesStarted() >= count;
  }
  // Every line of service-log/<name>.jsonl, parsed; a line that does not parse fails the test.
  std::vector<nlohmann::json> Lines(const std::string& name) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dataDir + "/service-log/" + name + ".jsonl");
    std::string line;
    while (std::getline(in, line)) {
      nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      EXPECT_FALSE(j.is_discarded()) << name << ": " << line;
      lines.push_back(j);
    }
    return lines;
  }
  // The lines of that log of one kind.
  std::vector<nlohmann::json> Lines(const std::string& name, const std::string& kind) {
    std::vector<nlohmann::json> of;
    for (auto& j : Lines(name))
      if (j.value("kind", "") == kind) of.push_back(j);
    return of;
  }
};
