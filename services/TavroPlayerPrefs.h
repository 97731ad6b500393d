// The publisher profile's thin pass-through to the platform preferences
// store; its setters do not flush, Save does.
#pragma once
#include <string>

#include "app/PlayerPrefsTool.h"
#include "engine/io/PlayerPrefs.h"

class TavroPlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue) { return engine::PlayerPrefs::GetInt(key, defaultValue); }
  static int GetInt(const std::string& key) { return GetInt(key, 0); }
  static float GetFloat(const std::string& key, float defaultValue) {
    return engine::PlayerPrefs::GetFloat(key, defaultValue);
  }
  static float GetFloat(const std::string& key) { return GetFloat(key, 0.0f); }
  static std::string GetString(const std::string& key, const std::string& defaultValue) {
    return engine::PlayerPrefs::GetString(key, defaultValue);
  }
  static std::string GetString(const std::string& key) { return GetString(key, ""); }
  static void SetInt(const std::string& key, int value) { engine::PlayerPrefs::SetInt(key, value); }
  static void SetFloat(const std::string& key, float value) { engine::PlayerPrefs::SetFloat(key, value); }
  static void SetString(const std::string& key, const std::string& value) { engine::PlayerPrefs::SetString(key, value); }
  static bool HasKey(const std::string& key) { return engine::PlayerPrefs::HasKey(key); }
  static void DeleteKey(const std::string& key) { engine::PlayerPrefs::DeleteKey(key); }
  static void DeleteAll() { engine::PlayerPrefs::DeleteAll(); }
  // Inside an open save transaction the flush waits for its end, so a
  // profile change made there commits with the rest of it.
  static void Save() { PlayerPrefsTool::SaveAfterTransaction(); }
};
