// The remote configuration service as the game's reader sees it: a fetch with
// a cache age that ends on a worker thread, the status of the last fetch,
// fetch-and-activate, and the keys and values of the active set.
#pragma once
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

// How a fetch task ended.
enum class FetchTaskStatus { Completed, Canceled, Faulted };
struct FetchTaskResult {
  FetchTaskStatus status = FetchTaskStatus::Completed;
  std::string error;  // what went wrong, for a faulted task
  bool IsCanceled() const { return status == FetchTaskStatus::Canceled; }
  bool IsFaulted() const { return status == FetchTaskStatus::Faulted; }
  bool IsCompleted() const { return status == FetchTaskStatus::Completed; }
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

// What the service knows of its last fetch.
struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  engine::DateTime throttledEndTime;  // universal time
  engine::DateTime fetchTime;         // universal time of the last successful fetch
};

// One value of the active set, as text.
struct ConfigValue {
  std::string text;
  // "true", "1", "yes" and "on" in any case read as true; anything else as false.
  bool BooleanValue() const;
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  // Called on the main thread. The fetch may answer from the last fetched
  // copy when that is younger than `cacheAge`; `done` runs on a worker thread.
  virtual void FetchAsync(engine::TimeSpan cacheAge, std::function<void(const FetchTaskResult&)> done) = 0;
  // Safe from any thread.
  virtual ConfigInfo Info() const = 0;
  // Fetches with the service's default cache age and makes the fetched set
  // the active one, on the calling thread, which is a worker; false with the
  // reason when either fails (the active set then stays as it was).
  virtual bool FetchAndActivate(std::string& error) = 0;
  // The keys of the active set; safe from any thread.
  virtual std::vector<std::string> Keys() const = 0;
  // The active value of the key, or none; safe from any thread.
  virtual std::optional<ConfigValue> GetValue(const std::string& key) const = 0;
};

// Where the game's readers find the service: the platform's services put
// theirs here; null until then.
inline std::atomic<RemoteConfigService* (*)()> remoteConfigServiceSource{nullptr};
