// Plain typed values in the platform preferences store: no category prefix and
// no check entries, with extra value types and an optional flush per write.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Content.h"
#include "engine/core/DateTime.h"
#include "engine/io/PlayerPrefs.h"

namespace Quorv {

// The member names of an enumeration stored by name; an enumeration used with
// SetEnumValue/GetEnumValue specialises this with its members.
template <class T>
struct EnumNames {
  static const std::vector<std::pair<T, std::string>>& members();
};

class PlayerPrefs_T {
 public:
  static inline const std::string DEFAULT_STRING = "";
  static constexpr engine::DateTime DEFAULT_DATE_TIME = engine::DateTime::MinValue();

  static void SetBool(const std::string& key, bool value, bool isSaveImmediately = false);
  static bool GetBool(const std::string& key);
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetInt(const std::string& key, int value, bool isSaveImmediately = false);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value, bool isSaveImmediately = false);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetDouble(const std::string& key, double value, bool isSaveImmediately = false);
  static double GetDouble(const std::string& key, double defaultValue = 0.0);
  static void SetString(const std::string& key, const std::string& value, bool isSaveImmediately = false);
  static std::string GetString(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetDateTime(const std::string& key, const engine::DateTime& value, bool isSaveImmediately = false);
  static engine::DateTime GetDateTime(const std::string& key);
  static engine::DateTime GetDateTime(const std::string& key, const engine::DateTime& defaultValue);

  template <class T>
  static void SetEnumValue(const std::string& key, T value, bool isSaveImmediately = false) {
    for (auto& [member, name] : EnumNames<T>::members())
      if (member == value) return SetString(key, name, isSaveImmediately);
    SetString(key, DEFAULT_STRING, isSaveImmediately);
  }
  template <class T>
  static T GetEnumValue(const std::string& key, T defaultValue) {
    std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    for (auto& [member, name] : EnumNames<T>::members())
      if (name == text) return member;
    return defaultValue;
  }

  // Objects with declared fields, stored as their JSON text; null is the empty text.
  template <class T>
  static void SetObjectValue(const std::string& key, const T* value, bool saveImmediately = false) {
    if (!value) return SetString(key, DEFAULT_STRING, saveImmediately);
    engine::Json j;
    engine::SaveContext ctx;
    engine::WriteFields(*value, j, ctx);
    SetString(key, j.dump(), saveImmediately);
  }
  template <class T>
  static std::optional<T> GetObjectValue(const std::string& key) {
    std::string text = GetString(key);
    if (text.empty()) return std::nullopt;
    engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      engine::Debug::LogError("preferences: \"" + key + "\" does not hold a JSON object");
      return std::nullopt;
    }
    T value{};
    engine::LoadContext ctx("preferences key " + key);
    engine::ReadFields(j, value, ctx, "record");
    return value;
  }

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

  // The 64-bit binary form of a date-time: ticks with the kind in the top two
  // bits; a local time is kept as universal ticks so it reads back in any zone.
  static int64_t ToBinary(const engine::DateTime& value);
  static engine::DateTime FromBinary(int64_t binary);
};

}  // namespace Quorv
