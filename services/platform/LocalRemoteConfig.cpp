/*
 * Serves key-to-text configuration from two immutable copies: the last one fetched and the one in
 * force. A fetch replaces only the fetched copy; activation points the active one at it, and
 * lookups read the active one alone. Both pointers and the fetch info are shared between callers
 * and fetch workers under mutex_, while the worker list and its count have workersMutex_ to
 * themselves. The state file is read once, on construction, and rewritten whenever either copy
 * changes, unless it could not be read at the start.
 */
#include "services/platform/LocalRemoteConfig.h"

#include <exception>
#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/io/File.h"
#include "engine/io/JsonReader.h"

namespace {

// The return after the switch is reached only by a value outside the enumeration.
const char* OutcomeName(RemoteConfigSettings::Outcome outcome) {
  switch (outcome) {
    case RemoteConfigSettings::Outcome::Success: return "success";
    case RemoteConfigSettings::Outcome::Throttled: return "throttled";
    case RemoteConfigSettings::Outcome::Error: return "error";
    case RemoteConfigSettings::Outcome::Pending: return "pending";
    case RemoteConfigSettings::Outcome::Canceled: return "canceled";
    case RemoteConfigSettings::Outcome::Faulted: return "faulted";
  }
  return "success";
}

}  // namespace

// log_ is built from the member dataDir_, since the parameter has been moved from by then;
// dataDir_ must therefore stay declared before log_. LoadState takes no lock because no worker
// exists yet.
LocalRemoteConfig::LocalRemoteConfig(std::string dataDir, RemoteConfigSettings settings, ServiceClock& clock)
    : dataDir_(std::move(dataDir)), settings_(settings), clock_(clock), log_(dataDir_, "remote-config", clock) {
  LoadState();
}

LocalRemoteConfig::~LocalRemoteConfig() { WaitForWorkers(); }

// Texts skip dump(), which would put quotes around them. The number 0.5 becomes "0.5", true
// becomes "true", null becomes an empty text, and an object becomes its compact JSON.
std::string LocalRemoteConfig::ValueText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  return value.dump();
}

void LocalRemoteConfig::FetchAsync(engine::TimeSpan cacheAge, std::function<void(const FetchTaskResult&)> done) {
  clock_.After(settings_.fetchDelay, [this, cacheAge, done = std::move(done)] {
    // The time is taken once the delay has passed, so the age of a copy counts from here and not
    // from the request.
    engine::DateTime now = clock_.UtcNow();
    // Held until the thread is in the list, so that WaitForWorkers cannot see the count raised and
    // miss the worker.
    std::lock_guard<std::mutex> lock(workersMutex_);
    ++fetchesStarted_;
    workers_.push_back(engine::Thread::Start([this, now, cacheAge, done] {
      FetchTaskResult result = Fetch(now, cacheAge);
      if (!done) return;
      // The continuation runs on the worker with mutex_ free, so it may call Info, GetValue or
      // FetchAndActivate. An exception stops here as a log entry and does not leave the thread's
      // function.
      try {
        done(result);
      } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("RemoteConfig: the fetch's continuation failed: ") + e.what());
      }
    }));
  });
}

// The outcome is told in two places. Canceled and Faulted show only in the result and leave info_
// as it was; a pending, throttled or failed fetch shows only in info_, with the result's status
// untouched. A caller has to look at both.
FetchTaskResult LocalRemoteConfig::Fetch(engine::DateTime now, engine::TimeSpan cacheAge) {
  using Outcome = RemoteConfigSettings::Outcome;
  ServiceLog::Record record = {{"outcome", OutcomeName(settings_.fetch)}};
  FetchTaskResult result;
  switch (settings_.fetch) {
    case Outcome::Canceled:
      result.status = FetchTaskStatus::Canceled;
      break;
    case Outcome::Faulted:
      result.status = FetchTaskStatus::Faulted;
      result.error = "the fetch faulted (services.json asks for it)";
      break;
    case Outcome::Pending: {
      std::lock_guard<std::mutex> lock(mutex_);
      info_.lastFetchStatus = LastFetchStatus::Pending;
      break;
    }
    case Outcome::Throttled: {
      // With no configured date, a fetch at 08:00 is throttled until 09:00.
      engine::DateTime until = settings_.throttledUntil.ticks > 0 ? settings_.throttledUntil : now.AddHours(1);
      record["until"] = ServiceLog::IsoTime(until);
      std::lock_guard<std::mutex> lock(mutex_);
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Throttled;
      info_.throttledEndTime = until;
      break;
    }
    case Outcome::Error: {
      std::lock_guard<std::mutex> lock(mutex_);
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Error;
      break;
    }
    case Outcome::Success: {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // The first comparison rejects a copy dated after now, as when the clock was set back; its
        // negative age would otherwise pass as fresh. With a cache age of 12 h, a copy from 08:00
        // still answers at 19:59 and is read anew at 20:00. A cache age of zero goes to the source
        // every time.
        if (fetched_ && now >= fetched_->time && now - fetched_->time < cacheAge) {
          info_.lastFetchStatus = LastFetchStatus::Success;
          record["source"] = "cache";
          record["keys"] = fetched_->values.size();
          break;
        }
      }
      Values values;
      // The file is read without mutex_, so lookups on other threads do not wait for the disk.
      bool read = ReadSource(values);
      std::lock_guard<std::mutex> lock(mutex_);
      if (!read) {
        // The earlier fetched copy and its fetch time stay in place. The record began as
        // "success", from the settings, and has to be corrected.
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        record["outcome"] = "error";
        record["source"] = SOURCE_FILE;
        break;
      }
      fetched_ = std::make_shared<const Copy>(Copy{now, std::move(values)});
      info_.lastFetchStatus = LastFetchStatus::Success;
      info_.fetchTime = now;
      record["source"] = SOURCE_FILE;
      record["keys"] = fetched_->values.size();
      SaveState();
      break;
    }
  }
  // Each case's lock ends with its block, so the record is written with mutex_ free.
  log_.Write("fetch", record);
  return result;
}

bool LocalRemoteConfig::ReadSource(Values& values) {
  DataFileReader reader(dataDir_ + "/" + SOURCE_FILE);
  nlohmann::json j;
  DataFileReader::State state = reader.Open(j);
  // An absent source therefore counts as a successful fetch of zero keys, and activating it
  // empties the active set.
  if (state == DataFileReader::State::Missing) return true;  // the service holds no values
  if (state == DataFileReader::State::Unreadable) return false;
  // Every kind of value is a remote value: its text is what the game reads.
  for (auto it = j.begin(); it != j.end(); ++it) values[it.key()] = ValueText(it.value());
  return true;
}

ConfigInfo LocalRemoteConfig::Info() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return info_;
}

// Runs the fetch on the calling thread, without the configured delay and without counting in
// fetchesStarted_. On failure the active set stays as it was and error says why.
bool LocalRemoteConfig::FetchAndActivate(std::string& error) {
  FetchTaskResult fetched = Fetch(clock_.UtcNow(), DEFAULT_CACHE_AGE);
  std::lock_guard<std::mutex> lock(mutex_);
  // A completed task is not enough: a throttled fetch completes too, and only info_ tells that it
  // brought nothing.
  if (!fetched.IsCompleted() || info_.lastFetchStatus != LastFetchStatus::Success || !fetched_) {
    error = fetched.IsFaulted() ? fetched.error : "the fetch did not succeed";
    return false;
  }
  if (settings_.activationFaults) {
    error = "the activation faulted (services.json asks for it)";
    log_.Write("activate", {{"outcome", "faulted"}});
    return false;
  }
  // Only the pointer changes. A reader that took the former set goes on reading it whole, and its
  // last holder frees it.
  active_ = fetched_;
  SaveState();
  log_.Write("activate", {{"outcome", "success"}, {"keys", active_->values.size()}});
  return true;
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
  std::shared_ptr<const Copy> active;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The shared pointer keeps this set alive after the lock is released, so the keys are copied
    // without blocking a fetch or an activation.
    active = active_;
  }
  std::vector<std::string> keys;
  if (active)
    for (auto& [key, value] : active->values) keys.push_back(key);
  return keys;
}

std::optional<ConfigValue> LocalRemoteConfig::GetValue(const std::string& key) const {
  std::shared_ptr<const Copy> active;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    active = active_;
  }
  if (!active) return std::nullopt;
  auto it = active->values.find(key);
  if (it == active->values.end()) return std::nullopt;
  return ConfigValue{it->second};
}

// Values pass through ValueText just as in ReadSource, so a later fetch of the written file yields
// the same texts.
void LocalRemoteConfig::Publish(const nlohmann::json& values) {
  engine::MakeDirectories(dataDir_);
  std::ofstream(dataDir_ + "/" + SOURCE_FILE, std::ios::binary) << values.dump(1) << '\n';
  Copy copy{clock_.UtcNow(), {}};
  for (auto it = values.begin(); it != values.end(); ++it) copy.values[it.key()] = ValueText(it.value());
  std::lock_guard<std::mutex> lock(mutex_);
  fetched_ = active_ = std::make_shared<const Copy>(std::move(copy));
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.fetchTime = fetched_->time;
  SaveState();
}

void LocalRemoteConfig::WaitForWorkers() {
  std::vector<engine::Thread> running;
  {
    std::lock_guard<std::mutex> lock(workersMutex_);
    // The list is emptied under the lock but joined outside it, because a continuation may itself
    // need workersMutex_, for instance through fetchesStarted. A continuation must not call this
    // function: it would join its own thread.
    running.swap(workers_);
  }
  for (engine::Thread& t : running) t.Join();
}

int LocalRemoteConfig::fetchesStarted() const {
  std::lock_guard<std::mutex> lock(workersMutex_);
  return fetchesStarted_;
}

// "ticks" is what ReadCopy restores the time from; "time" is there for people reading the file.
nlohmann::json LocalRemoteConfig::CopyJson(const Copy& copy) {
  return {{"time", ServiceLog::IsoTime(copy.time)}, {"ticks", copy.time.ticks}, {"values", copy.values}};
}

// On false the copy may be partly filled, so callers use it only on true. A missing entry, a
// missing or unreadable "ticks" or a missing "values" rejects the whole copy, whereas a bad single
// value costs only its key.
bool LocalRemoteConfig::ReadCopy(DataFileReader& r, const nlohmann::json& document, const char* name, Copy& copy) {
  const nlohmann::json* j = r.Find(document, name);
  if (!j) return false;
  auto at = r.Enter(name);
  if (!r.ExpectObject(*j)) return false;
  int64_t ticks = 0;
  if (!r.Read(*j, "ticks", ticks, engine::JsonReader::Required)) return false;
  copy.time = engine::DateTime(ticks, engine::DateTimeKind::Utc);
  const nlohmann::json* values = r.Find(*j, "values", engine::JsonReader::Required);
  if (!values) return false;
  auto in = r.Enter("values");
  if (!r.ExpectObject(*values)) return false;
  for (auto it = values->begin(); it != values->end(); ++it) {
    auto key = r.Enter(it.key());
    std::string text;
    if (r.ReadValue(it.value(), text)) copy.values[it.key()] = std::move(text);  // else logged and left out
  }
  return true;
}

void LocalRemoteConfig::LoadState() {
  DataFileReader reader(dataDir_ + "/" + STATE_FILE);
  nlohmann::json j;
  DataFileReader::State state = reader.Open(j);
  if (state == DataFileReader::State::Missing) return;
  if (state == DataFileReader::State::Unreadable) {
    // Makes SaveState do nothing from now on; fetching and activating still work in memory.
    stateKept_ = true;
    return;
  }
  Copy fetched, active;
  // The two copies are read independently, so a damaged one does not cost the other. Restoring the
  // fetched copy with its time lets the cache age span restarts.
  if (ReadCopy(reader, j, "fetched", fetched)) {
    fetched_ = std::make_shared<const Copy>(std::move(fetched));
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = fetched_->time;
  }
  if (ReadCopy(reader, j, "active", active)) active_ = std::make_shared<const Copy>(std::move(active));
  // stateKept_ stays false here, so the next save replaces such a file.
  if (!fetched_ && !active_) reader.Error("not a kept copy of the remote configuration; it is ignored");
}

void LocalRemoteConfig::SaveState() {
  if (stateKept_) return;  // a file that did not read is not written over with less
  nlohmann::json state = nlohmann::json::object();
  if (fetched_) state["fetched"] = CopyJson(*fetched_);
  if (active_) state["active"] = CopyJson(*active_);
  std::filesystem::path path = std::filesystem::path(dataDir_) / STATE_FILE;
  // A failed write only warns: the copies in memory stay in use and the next change tries again.
  if (!engine::WriteFileReplacing(path.string(), state.dump(1) + "\n"))
    engine::Debug::LogWarning("RemoteConfig: cannot keep the fetched copy in " + path.string());
}
