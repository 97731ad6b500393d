/*
 * A text that differs is stored at once, in a scope that gives back the caller's category.
 */
#include "app/stringItemData.h"

#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"

void stringItemData::set_value(const std::string& newValue) {
  if (newValue == value_) return;
  value_ = newValue;
  Save();
}

void stringItemData::Load() {
  PlayerPrefsTool::CategoryScope scope(GameData::playerPrefsCategory());
  // The current text is the fallback, so a missing record leaves it unchanged.
  value_ = PlayerPrefsTool::GetString(key + ".value", value_);
}

void stringItemData::Save() {
  PlayerPrefsTool::CategoryScope scope(GameData::playerPrefsCategory());
  PlayerPrefsTool::SetString(key + ".value", value_);
  PlayerPrefsTool::Save();
}
