// The local stand-in of the remote configuration service. Its source is
// "remote-config.json" in the data folder, a flat object of keys to texts,
// numbers, booleans or embedded objects (the JSON blocks). A fetch reads it
// on a worker thread after the configured delay, keeps the fetched copy with
// its time in "service-state/remote-config.json" and answers from that copy
// while it is younger than the asked cache age, as the service does;
// activation swaps the active set in one step. What it does goes to
// "service-log/remote-config.jsonl". Its settings can make a fetch end
// throttled, failed, pending, canceled or faulted, and activation fail.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Thread.h"
#include "services/platform/DataFileReader.h"
#include "services/platform/RemoteConfigService.h"
#include "services/platform/ServiceClock.h"
#include "services/platform/ServiceLog.h"

struct RemoteConfigSettings {
  enum class Outcome { Success, Throttled, Error, Pending, Canceled, Faulted };
  double fetchDelay = 0.5;         // seconds from the request to the worker's read
  Outcome fetch = Outcome::Success;
  engine::DateTime throttledUntil;  // universal time; the minimum date: an hour after the fetch
  bool activationFaults = false;
};

class LocalRemoteConfig : public RemoteConfigService {
 public:
  using Values = std::map<std::string, std::string>;
  static constexpr const char* SOURCE_FILE = "remote-config.json";
  static constexpr const char* STATE_FILE = "service-state/remote-config.json";
  // The cache age of fetch-and-activate, as the service's default.
  static inline const engine::TimeSpan DEFAULT_CACHE_AGE = engine::TimeSpan::FromHours(12);

  LocalRemoteConfig(std::string dataDir, RemoteConfigSettings settings, ServiceClock& clock);
  // Waits for the fetches still running.
  ~LocalRemoteConfig() override;

  void FetchAsync(engine::TimeSpan cacheAge, std::function<void(const FetchTaskResult&)> done) override;
  ConfigInfo Info() const override;
  bool FetchAndActivate(std::string& error) override;
  std::vector<std::string> Keys() const override;
  std::optional<ConfigValue> GetValue(const std::string& key) const override;

  // Writes the values (a JSON object) as the source file and makes them the
  // fetched and the active set at once, as a fetch and an activation that
  // just succeeded would; for tests and tools.
  void Publish(const nlohmann::json& values);
  // Waits for the fetches whose worker has started.
  void WaitForWorkers();
  // Fetches that have reached their worker.
  int fetchesStarted() const;
  // A JSON value as the service's text: texts as they are, other values as JSON.
  static std::string ValueText(const nlohmann::json& value);

 private:
  struct Copy {
    engine::DateTime time;
    Values values;
  };
  // The fetch itself, on a worker: the cached copy or the source file.
  FetchTaskResult Fetch(engine::DateTime now, engine::TimeSpan cacheAge);
  // Reads the source file; false (logged) when it is not a JSON object.
  bool ReadSource(Values& values);
  void LoadState();
  void SaveState();  // with mutex_ held
  static nlohmann::json CopyJson(const Copy& copy);
  static bool ReadCopy(DataFileReader& r, const nlohmann::json& document, const char* name, Copy& copy);
  // The kept copy's file did not read: it stays as it is for this run.
  bool stateKept_ = false;

  std::string dataDir_;
  RemoteConfigSettings settings_;
  ServiceClock& clock_;
  ServiceLog log_;
  mutable std::mutex mutex_;
  std::shared_ptr<const Copy> fetched_;
  std::shared_ptr<const Copy> active_;
  ConfigInfo info_;
  mutable std::mutex workersMutex_;
  std::vector<engine::Thread> workers_;
  int fetchesStarted_ = 0;
};
