#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

const std::vector<QualityLevel>& QualitySettings::levels() {
  static const std::vector<QualityLevel> table = {
      {"Very Low", FilterMode::Point, 1, 0},
      {"Low", FilterMode::Bilinear, 1, 0},
      {"Medium", FilterMode::Bilinear, 2, 2},
      {"High", FilterMode::Trilinear, 4, 4},
  };
  return table;
}

std::vector<std::string> QualitySettings::names() {
  std::vector<std::string> out;
  for (auto& l : levels()) out.push_back(l.name);
  return out;
}

void QualitySettings::SetQualityLevel(int index, bool) {
  level_ = std::clamp(index, 0, static_cast<int>(levels().size()) - 1);
}

void QualitySettings::Reset() {
  level_ = 3;
  vSyncCount_ = 1;
}

}  // namespace engine
