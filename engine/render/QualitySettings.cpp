/*
 * Loads the quality presets from the content file and keeps track of the selected one. The first
 * call that needs presets runs Load, which passes each array entry through ReadLevel and the small
 * field readers. Those write their output on success alone, so a rejected value leaves the
 * built-in one standing. Load ends with at least one preset, which the clamping and current() rely
 * on. Reset drops the presets and the choice together, so the next use reads the file again.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

bool ReadFilter(const Json& j, FilterMode& out) {
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  if (s == "Point") out = FilterMode::Point;
  else if (s == "Bilinear") out = FilterMode::Bilinear;
  else if (s == "Trilinear") out = FilterMode::Trilinear;
  else return false;
  return true;
}

bool ReadCount(const Json& j, int& out, int most) {
  // A number written with a fraction, such as 4.0, is refused too.
  if (!j.is_number_integer()) return false;
  int v = j.get<int>();
  if (v < 0 || v > most) return false;
  out = v;
  return true;
}

bool ReadSamples(const Json& j, int& out) {
  // Read into a local first: 3 passes the range check but is no sample count, and must not reach
  // out.
  int v = 0;
  if (!ReadCount(j, v, 8) || (v != 0 && v != 2 && v != 4 && v != 8)) return false;
  out = v;
  return true;
}

QualityLevel ReadLevel(const Json& j, const std::string& where) {
  QualityLevel level;
  level.name = "Level";
  if (!j.is_object()) {
    Debug::LogError(where + ": expected an object; the built-in values stand in");
    return level;
  }
  auto bad = [&](const char* field) {
    Debug::LogError(where + ": bad \"" + field + "\"; the built-in value stands in");
  };
  if (j.contains("name") && j["name"].is_string()) level.name = j["name"].get<std::string>();
  else bad("name");
  // A missing field becomes a null value, which the readers refuse, so leaving a field out is
  // reported just like a bad value.
  if (!ReadFilter(j.value("textureFilter", Json()), level.textureFilter)) bad("textureFilter");
  if (!ReadCount(j.value("pixelLightCount", Json()), level.pixelLightCount, 8)) bad("pixelLightCount");
  if (!ReadSamples(j.value("antiAliasing", Json()), level.antiAliasing)) bad("antiAliasing");
  if (!ReadCount(j.value("particleBudget", Json()), level.particleBudget, 100000)) bad("particleBudget");
  return level;
}

}  // namespace

void QualitySettings::Load() {
  loaded_ = true;
  levels_.clear();
  defaultLevel_ = 0;
  const std::string file = Resources::ContentPath(PRESETS_FILE);
  Json j;
  if (Resources::ReadJsonFile(file, j)) {
    if (j.is_object() && j.value("levels", Json()).is_array() && !j["levels"].empty()) {
      const Json& list = j["levels"];
      for (size_t i = 0; i < list.size(); ++i)
        levels_.push_back(ReadLevel(list[i], file + ": level " + std::to_string(i)));
      int last = static_cast<int>(levels_.size()) - 1;
      // With three presets, a default of 7 becomes 2 and -1 becomes 0; a default that is missing
      // or not an integer picks the last preset.
      if (j.contains("defaultLevel") && j["defaultLevel"].is_number_integer())
        defaultLevel_ = std::clamp(j["defaultLevel"].get<int>(), 0, last);
      else
        defaultLevel_ = last;
    } else {
      Debug::LogError(file + ": expected an object with a non-empty \"levels\" array");
    }
  }
  // Reached with no presets after a failed read or a missing or empty array; defaultLevel_ is
  // still 0 then, the index of this single entry.
  if (levels_.empty()) {
    QualityLevel fallback;
    fallback.name = "Default";
    levels_.push_back(fallback);
  }
}

const std::vector<QualityLevel>& QualitySettings::levels() {
  if (!loaded_) Load();
  return levels_;
}

std::vector<std::string> QualitySettings::names() {
  std::vector<std::string> out;
  for (auto& l : levels()) out.push_back(l.name);
  return out;
}

int QualitySettings::GetQualityLevel() {
  if (!loaded_) Load();
  // Either value was clamped to the loaded presets, so the result can index levels_ directly.
  return level_ < 0 ? defaultLevel_ : level_;
}

void QualitySettings::SetQualityLevel(int index, bool) {
  // levels() loads the file if needed, so the upper bound is at least 0 and the clamp range is
  // valid.
  level_ = std::clamp(index, 0, static_cast<int>(levels().size()) - 1);
}

int QualitySettings::maxAntiAliasing() {
  int most = 0;
  for (auto& l : levels()) most = std::max(most, l.antiAliasing);
  return most;
}

void QualitySettings::Reset() {
  loaded_ = false;
  levels_.clear();
  level_ = -1;
  vSyncCount_ = 1;
}

}  // namespace engine
