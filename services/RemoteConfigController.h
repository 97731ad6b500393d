// Typed remote switches read with the caller's default: a key counts only when
// it is in the set of known remote-configuration keys.
#pragma once
#include <map>
#include <set>
#include <string>

class RemoteConfigController {
 public:
  static inline bool isFetchDone = false;
  static bool GetBoolConfig(const std::string& key, bool defaultValue);
  // The remote number of the key; the default when unknown or not a number.
  static float GetFloatConfig(const std::string& key, float defaultValue);
  // Empties the known keys and refills them from the last activated configuration.
  static void ReloadFirebaseKeys();
  // The last activated configuration (key -> text value).
  static inline std::map<std::string, std::string> activatedValues;
  static inline std::set<std::string> knownKeys;
  static void Reset();
};
