// The game's reader of the remote configuration: every tunable switch is a
// typed key of RemoteKeys with its one default, read through Get, so the game
// runs on those defaults until a fetch of this run has succeeded and been
// activated. All members are static.
#pragma once
#include <atomic>

#include "services/RemoteConfigBase.h"

class RemoteConfigController : public RemoteConfigBase<RemoteConfigController> {
 public:
  // The fetch of this run is over, whatever its outcome; set after the key
  // set, so a reader that sees it also sees the new keys. Nothing clears it.
  static inline std::atomic<bool> isFetchDone{false};

  // Asks the account backend for the store "Config" of catalogue version
  // `nameConfig` and hands the custom data of item `indexStore` to onSuccess.
  // This build starts no account backend: onError hears so.
  template <class T>
  static void GetPlayFabConfig(const std::string& nameConfig, std::function<void(const T&)> onSuccess,
                               std::function<void(const std::string&)> onError, int indexStore) {
    (void)nameConfig, (void)onSuccess, (void)indexStore;
    if (onError) onError("no account backend is started in this build");
  }
  static void Reset();

 private:
  friend class RemoteConfigBase<RemoteConfigController>;
  static void FetchOver() { isFetchDone.store(true); }
};

// A second reader with the same members (but no fetch-over flag) over its own
// key set; nothing in the game uses it.
class TavroRemoteConfig : public RemoteConfigBase<TavroRemoteConfig> {
 private:
  friend class RemoteConfigBase<TavroRemoteConfig>;
  static void FetchOver() {}
};

// Two empty classes of the template; nothing makes them.
class ReloadConfig {};
class ReloadPlayfabConfig {};
