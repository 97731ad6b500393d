// The game's reading of the remote configuration, shared by its two readers
// (RemoteConfigController, which the game uses, and TavroRemoteConfig, which
// nothing uses): typed getters, with a key's own default (RemoteKeys) or the
// caller's, which answer from the service only for a key of the set that the
// last activation brought, the fetch with its outcome lines, and the account
// backend's values.
//
// The fetch ends on a worker thread. The key set is replaced whole in one
// step under a lock, so a getter on another thread sees the old set or the
// new one, never a part; the owner's "fetch over" flag is set after it.
#pragma once
#include <atomic>
#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/scene/Content.h"
#include "services/RemoteKeys.h"
#include "services/platform/RemoteConfigService.h"

template <class Owner>
class RemoteConfigBase {
 public:
  using KeySet = std::set<std::string>;
  // The cache age of FetchData.
  static inline const engine::TimeSpan FETCH_CACHE_AGE = engine::TimeSpan::FromHours(6);

  // Set together by RemoteConfigFirebaseInit; nothing reads InitSuccess.
  static inline bool isInit = false;
  static inline bool InitSuccess = false;
  // The account backend's values (nothing fills them in this game).
  static inline std::map<std::string, std::string> playfabConfig;

  // The keys of the last activation (a snapshot).
  static std::shared_ptr<const KeySet> firebaseRemoteKeys();

  static bool GetBoolConfig(const std::string& key, bool defaultValue);
  // A whole number ("1.5" is not one: the default).
  static int GetIntConfig(const std::string& key, int defaultValue);
  // A decimal number with a dot, whatever the locale.
  static float GetFloatConfig(const std::string& key, float defaultValue);
  static std::string GetStringConfig(const std::string& key, const std::string& defaultValue);
  // A key of RemoteKeys by its type, with its own default.
  template <class T>
  static T Get(const RemoteKey<T>& key);
  // True with `out` filled by field names from the value's JSON text; false
  // with an empty `out` when the key is unknown, the text empty or not JSON
  // (then with the line "GetJsonConfig <type> , key <key>, exception: <what>").
  // Fields missing from the text read as 0, false or empty.
  template <class T>
  static bool GetJsonConfig(const std::string& key, T& out);

  // A fetch with a 6-hour cache; `done` runs on the fetch's worker thread
  // once FetchComplete has run.
  static void FetchData(std::function<void()> done = nullptr);
  // A fetch with no cache; nothing in the game calls it.
  static void FetchDataNow();
  // The fetch's continuation, on its worker thread.
  static void FetchComplete(const FetchTaskResult& task, RemoteConfigService& service);
  static void FetchAndActivateAsync(const FetchTaskResult& task, const ConfigInfo& info,
                                    RemoteConfigService& service);
  // Replaces the key set with the service's active keys, in one step.
  static void ReloadFirebaseKeys();
  // The first call sets isInit and InitSuccess and says so.
  static void RemoteConfigFirebaseInit();
  static void DebugLog(const std::string& text) { engine::Debug::Log(text); }

  // The account backend's values; the bool is an int that is 1.
  static std::string PlayfabStringConfig(const std::string& key, const std::string& defaultValue);
  static int PlayfabIntConfig(const std::string& key, int defaultValue);
  static float PlayfabFloatConfig(const std::string& key, float defaultValue);
  static bool PlayfabBoolConfig(const std::string& key, bool defaultValue);
  template <class T>
  static bool PlayfabJsonConfig(const std::string& key, T& out);
  template <class T>
  static bool GetVimbroJsonConfig(const std::string& key, T& out) {
    return PlayfabJsonConfig(key, out);
  }

  // Reads from this service instead of the platform's (null: the platform's again).
  static void UseService(RemoteConfigService* service) { override_.store(service); }
  static void Reset();

  // Number reading as the getters do it; false when the text is not one.
  static bool ParseInt(const std::string& text, int& out);
  static bool ParseFloat(const std::string& text, float& out);

 protected:
  static RemoteConfigService* Service();
  static void ReloadKeysFrom(RemoteConfigService& service);
  // The service's value of a key of the set; none otherwise.
  static std::optional<ConfigValue> Known(const std::string& key);
  // Fills `out` from JSON text; false (logged with `source`) when it does not read.
  template <class T>
  static bool ReadJson(const std::string& text, const std::string& source, T& out);

  static inline std::mutex keysMutex_;
  static inline std::shared_ptr<const KeySet> keys_ = std::make_shared<const KeySet>();
  static inline std::atomic<RemoteConfigService*> override_{nullptr};
};

// The readable name of a type, for log lines.
std::string RemoteConfigTypeName(const std::type_info& type);
// Parses JSON text no deeper than the content reader allows; false with the reason.
bool ParseRemoteJson(const std::string& text, engine::Json& out, std::string& error);

template <class Owner>
template <class T>
bool RemoteConfigBase<Owner>::ReadJson(const std::string& text, const std::string& source, T& out) {
  const std::string type = RemoteConfigTypeName(typeid(T));
  engine::Json j;
  std::string error;
  if (!ParseRemoteJson(text, j, error) || !j.is_object()) {
    if (error.empty()) error = "expected a JSON object, found " + engine::JsonReader::Describe(j);
    engine::Debug::LogError("GetJsonConfig " + type + " , key " + source + ", exception: " + error);
    return false;
  }
  engine::LoadContext ctx("remote configuration \"" + source + "\"");
  engine::ReadFields(j, out, ctx, type.c_str());
  return true;
}

template <class Owner>
template <class T>
T RemoteConfigBase<Owner>::Get(const RemoteKey<T>& key) {
  if constexpr (std::is_same_v<T, bool>) {
    return GetBoolConfig(key.name, key.fallback);
  } else if constexpr (std::is_same_v<T, int>) {
    return GetIntConfig(key.name, key.fallback);
  } else {
    static_assert(std::is_same_v<T, float>, "a remote key is a bool, an int or a float");
    return GetFloatConfig(key.name, key.fallback);
  }
}

template <class Owner>
template <class T>
bool RemoteConfigBase<Owner>::GetJsonConfig(const std::string& key, T& out) {
  out = T{};
  std::optional<ConfigValue> value = Known(key);
  if (!value || value->text.empty()) return false;
  T read{};
  if (!ReadJson(value->text, key, read)) return false;
  out = std::move(read);
  return true;
}

template <class Owner>
template <class T>
bool RemoteConfigBase<Owner>::PlayfabJsonConfig(const std::string& key, T& out) {
  out = T{};
  auto it = playfabConfig.find(key);
  if (it == playfabConfig.end() || it->second.empty()) return false;
  T read{};
  if (!ReadJson(it->second, key, read)) return false;
  out = std::move(read);
  return true;
}
