/*
 * Works out upgrade bonuses from a level, and keeps a reward count for each bike ID in the plain
 * preferences.
 */
#include "app/MotorbikeData.h"

#include <algorithm>
#include <cmath>

#include "app/PlayerPrefs_T.h"
#include "engine/scene/Content.h"

int MotorbikeData::indexReward() const { return Quorv::PlayerPrefs_T::GetInt(INDEX_REWARD_KEY + std::to_string(ID), 0); }
void MotorbikeData::set_indexReward(int value) {
  Quorv::PlayerPrefs_T::SetInt(INDEX_REWARD_KEY + std::to_string(ID), value, true);
}

float MotorbikeData::GetUpgradeValue(float value, float level, bool limit) const {
  if (level <= 0) return 0;
  if (limit) level = std::min(level, static_cast<float>(upgradeRequireds.size()));
  return value * level;
}

// Level comes first here, unlike in the overload with limit. With 15 upgrade entries and step 4,
// level 2.5 rounds up to 3 and gives 12, while level 20 is cut to 15 and gives 60.
float MotorbikeData::GetUpgradeValue(float level, float step) const {
  if (!(level > 0)) return 0;  // also a level that is not a number
  float k = std::min(std::ceil(level), static_cast<float>(upgradeRequireds.size()));
  float sum = 0;
  for (int i = 0; i < static_cast<int>(k); ++i) sum += step;
  return sum;
}

void MotorbikeData::OnEnable() { level = 1; }

REGISTER_COMPONENT(MotorbikeData);
