/*
 * Builds the shown names of catalogue records and keeps their purchase marks in the preferences.
 */
#include "app/SceneObjectData.h"

#include "app/PlayerPrefs_T.h"
#include "engine/scene/Content.h"

std::string JoinItemName(const std::string& companyName, int year, const std::string& modelName,
                         const std::string& colorName) {
  std::string out;
  auto add = [&out](const std::string& part) {
    // Skipping an empty part before the separator avoids leading, trailing and double spaces.
    if (part.empty()) return;
    if (!out.empty()) out += ' ';
    out += part;
  };
  add(companyName);
  if (year != 0) add(std::to_string(year));
  add(modelName);
  add(colorName);
  return out;
}

bool SceneObjectData::isBuySucces() const {
  // The ID is part of the key: record 12 uses "isBuySucces12".
  return Quorv::PlayerPrefs_T::GetBool(IS_BUY_SUCCES_KEY + std::to_string(ID), false);
}
void SceneObjectData::set_isBuySucces(bool value) {
  Quorv::PlayerPrefs_T::SetBool(IS_BUY_SUCCES_KEY + std::to_string(ID), value, true);
}

REGISTER_COMPONENT(SceneObjectData);
