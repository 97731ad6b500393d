/*
 * Turns remote configuration text into typed values and runs the fetch that brings it. A getter
 * asks Known, which wants the key in the current key set before it asks the service, and then
 * parses the text or returns the caller's default. A fetch passes from FetchData to FetchComplete
 * and, when it succeeded, to FetchAndActivateAsync, which swaps the key set and then reports the
 * end through Owner::FetchOver. The two owners share this code but not their state, since each
 * instantiation has its own statics.
 */
#include "services/RemoteConfigController.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>

std::string RemoteConfigTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates the name with malloc, so it is copied into a string and then freed. On
  // failure the raw type name is used, and freeing null does nothing.
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : type.name();
  std::free(name);
  return text;
}

bool ParseRemoteJson(const std::string& text, engine::Json& out, std::string& error) {
  try {
    // The depth is checked while parsing, so text nested too deep stops early. The exception is
    // caught below and becomes the error text, and out is assigned after a complete parse, so a
    // failure leaves it as it was.
    out = engine::Json::parse(text, [](int depth, engine::Json::parse_event_t, engine::Json&) {
      if (depth > engine::JsonReader::kMaxDepth) throw std::runtime_error("nested deeper than the reader allows");
      return true;
    });
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

template <class Owner>
RemoteConfigService* RemoteConfigBase<Owner>::Service() {
  // A service given to UseService comes before the platform's own.
  if (RemoteConfigService* s = override_.load()) return s;
  auto source = remoteConfigServiceSource.load();
  return source ? source() : nullptr;
}

template <class Owner>
std::shared_ptr<const typename RemoteConfigBase<Owner>::KeySet> RemoteConfigBase<Owner>::firebaseRemoteKeys() {
  // The lock covers just the copy of the pointer. The set behind it is const and stays alive while
  // a reader holds it, even after a newer one has replaced it.
  std::lock_guard<std::mutex> lock(keysMutex_);
  return keys_;
}

template <class Owner>
std::optional<ConfigValue> RemoteConfigBase<Owner>::Known(const std::string& key) {
  // A value the service already holds stays hidden until its key is in the set.
  if (!firebaseRemoteKeys()->count(key)) return std::nullopt;
  RemoteConfigService* service = Service();
  return service ? service->GetValue(key) : std::nullopt;
}

namespace {
// The text without surrounding white space and one leading "+"; false when nothing is left.
bool NumberText(const std::string& text, const char*& first, const char*& last) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return false;
  size_t end = text.find_last_not_of(" \t\r\n") + 1;
  // from_chars does not accept a leading plus, so "+5" is passed on as "5". A lone "+" leaves an
  // empty range, which the last line refuses.
  if (text[begin] == '+') ++begin;
  first = text.data() + begin;
  last = text.data() + end;
  return first < last;
}
}  // namespace

template <class Owner>
bool RemoteConfigBase<Owner>::ParseInt(const std::string& text, int& out) {
  const char *first = nullptr, *last = nullptr;
  int v = 0;
  if (!NumberText(text, first, last)) return false;
  auto [ptr, ec] = std::from_chars(first, last, v);
  // The whole text must be used up: "1.5" stops at the dot and "12abc" at the a, so both fail. A
  // number too large for int fails through ec, and out keeps its old value.
  if (ec != std::errc() || ptr != last) return false;
  out = v;
  return true;
}

template <class Owner>
bool RemoteConfigBase<Owner>::ParseFloat(const std::string& text, float& out) {
  const char *first = nullptr, *last = nullptr;
  float v = 0;
  if (!NumberText(text, first, last)) return false;
  auto [ptr, ec] = std::from_chars(first, last, v);
  // from_chars also reads "inf" and "nan", which the finite check turns away.
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return false;
  out = v;
  return true;
}

template <class Owner>
bool RemoteConfigBase<Owner>::GetBoolConfig(const std::string& key, bool defaultValue) {
  std::optional<ConfigValue> value = Known(key);
  return value ? value->BooleanValue() : defaultValue;
}

template <class Owner>
int RemoteConfigBase<Owner>::GetIntConfig(const std::string& key, int defaultValue) {
  std::optional<ConfigValue> value = Known(key);
  int v = 0;
  return value && ParseInt(value->text, v) ? v : defaultValue;
}

template <class Owner>
float RemoteConfigBase<Owner>::GetFloatConfig(const std::string& key, float defaultValue) {
  std::optional<ConfigValue> value = Known(key);
  float v = 0;
  return value && ParseFloat(value->text, v) ? v : defaultValue;
}

template <class Owner>
std::string RemoteConfigBase<Owner>::GetStringConfig(const std::string& key, const std::string& defaultValue) {
  std::optional<ConfigValue> value = Known(key);
  // A known key with an empty text gives the empty text, not the default.
  return value ? value->text : defaultValue;
}

template <class Owner>
void RemoteConfigBase<Owner>::FetchData(std::function<void()> done) {
  RemoteConfigService* service = Service();
  // With no service the fetch counts as over at once, so code waiting for its end can go on; done
  // then runs on the calling thread.
  if (!service) {
    DebugLog("Fetch encountered an error.");
    Owner::FetchOver();
    if (done) done();
    return;
  }
  // The service is captured as a bare pointer and must outlive the fetch.
  service->FetchAsync(FETCH_CACHE_AGE, [service, done = std::move(done)](const FetchTaskResult& task) {
    FetchComplete(task, *service);
    if (done) done();
  });
}

template <class Owner>
void RemoteConfigBase<Owner>::FetchDataNow() {
  if (RemoteConfigService* service = Service())
    service->FetchAsync(engine::TimeSpan(0), [service](const FetchTaskResult& task) { FetchComplete(task, *service); });
}

// Each path through here must reach Owner::FetchOver, or a reader waiting for the flag would wait
// for good.
template <class Owner>
void RemoteConfigBase<Owner>::FetchComplete(const FetchTaskResult& task, RemoteConfigService& service) {
  if (task.IsCanceled()) {
    DebugLog("Fetch canceled.");
    Owner::FetchOver();
    return;
  }
  if (task.IsFaulted()) {
    DebugLog("Fetch encountered an error.");
    Owner::FetchOver();
    return;
  }
  DebugLog("Fetch completed successfully!");
  // A task that completed is not yet a good fetch: a throttled one gets here too, and the status
  // tells them apart.
  ConfigInfo info = service.Info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
      FetchAndActivateAsync(task, info, service);
      // The activation ends the fetch itself, so this path skips the FetchOver at the bottom.
      return;
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
        DebugLog("Fetch throttled until " + info.throttledEndTime.ToString() + " UTC");
      else if (info.lastFetchFailureReason == FetchFailureReason::Error)
        DebugLog("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::Pending:
      DebugLog("Latest Fetch call still pending.");
      break;
  }
  Owner::FetchOver();
}

template <class Owner>
void RemoteConfigBase<Owner>::FetchAndActivateAsync(const FetchTaskResult& task, const ConfigInfo& info,
                                                    RemoteConfigService& service) {
  std::string error;
  bool activated = service.FetchAndActivate(error);
  // This comes before FetchOver so that whoever sees the flag finds the new keys. After a failed
  // activation the old set stays.
  if (activated && !task.IsFaulted()) ReloadKeysFrom(service);
  // The flag goes up before the outcome is logged, so another thread may see it while the line is
  // still to come.
  Owner::FetchOver();
  if (activated)
    DebugLog("Remote data loaded and ready (last fetch time " + info.fetchTime.ToString() + " UTC).");
  else
    DebugLog("Remote data could not be activated: " + error);
}

template <class Owner>
void RemoteConfigBase<Owner>::ReloadKeysFrom(RemoteConfigService& service) {
  std::vector<std::string> list = service.Keys();
  // The set is built before the lock is taken, so readers are held up just for the swap.
  auto keys = std::make_shared<const KeySet>(list.begin(), list.end());
  std::lock_guard<std::mutex> lock(keysMutex_);
  keys_ = std::move(keys);
}

template <class Owner>
void RemoteConfigBase<Owner>::ReloadFirebaseKeys() {
  if (RemoteConfigService* service = Service()) ReloadKeysFrom(*service);
}

template <class Owner>
void RemoteConfigBase<Owner>::RemoteConfigFirebaseInit() {
  if (isInit) return;
  isInit = InitSuccess = true;
  DebugLog("RemoteConfig configured and ready!");
}

template <class Owner>
std::string RemoteConfigBase<Owner>::PlayfabStringConfig(const std::string& key, const std::string& defaultValue) {
  auto it = playfabConfig.find(key);
  return it == playfabConfig.end() ? defaultValue : it->second;
}

template <class Owner>
int RemoteConfigBase<Owner>::PlayfabIntConfig(const std::string& key, int defaultValue) {
  auto it = playfabConfig.find(key);
  int v = 0;
  return it != playfabConfig.end() && ParseInt(it->second, v) ? v : defaultValue;
}

template <class Owner>
float RemoteConfigBase<Owner>::PlayfabFloatConfig(const std::string& key, float defaultValue) {
  auto it = playfabConfig.find(key);
  float v = 0;
  return it != playfabConfig.end() && ParseFloat(it->second, v) ? v : defaultValue;
}

template <class Owner>
bool RemoteConfigBase<Owner>::PlayfabBoolConfig(const std::string& key, bool defaultValue) {
  auto it = playfabConfig.find(key);
  int v = 0;
  // Text that is a whole number decides the result, so "2" gives false whatever the default;
  // "true" is not a number and gives the default.
  return it != playfabConfig.end() && ParseInt(it->second, v) ? v == 1 : defaultValue;
}

template <class Owner>
void RemoteConfigBase<Owner>::Reset() {
  {
    std::lock_guard<std::mutex> lock(keysMutex_);
    keys_ = std::make_shared<const KeySet>();
  }
  isInit = InitSuccess = false;
  playfabConfig.clear();
  override_.store(nullptr);
}

// These bodies are not in the header, so other sources link against the two instantiations here; a
// further owner needs its own line.
template class RemoteConfigBase<RemoteConfigController>;
template class RemoteConfigBase<TavroRemoteConfig>;

void RemoteConfigController::Reset() {
  // The base name is spelled out because a plain Reset() would call this function again. The flag
  // belongs to this class, so the base cannot clear it.
  RemoteConfigBase<RemoteConfigController>::Reset();
  isFetchDone.store(false);
}
