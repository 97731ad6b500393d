/*
 * The setter writes a changed value through to the store at once, inside a scope that gives back
 * the caller's category.
 */
#include "app/intItemData.h"

#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"

void intItemData::set_value(int newValue) {
  if (newValue == value_) return;
  // Taken before bounding, so it can be larger than the change value_ really makes.
  different = newValue - value_;
  value_ = intItemData::Bounded(newValue, max);
  Save();
}

void intItemData::Initialize() {
  value_ = default_;
  different = 0;
}

void intItemData::Load() {
  PlayerPrefsTool::CategoryScope scope(GameData::playerPrefsCategory());
  value_ = PlayerPrefsTool::GetInt(key + ".value", value_);
  different = 0;
}

void intItemData::Save() {
  PlayerPrefsTool::CategoryScope scope(GameData::playerPrefsCategory());
  PlayerPrefsTool::SetInt(key + ".value", value_);
  PlayerPrefsTool::Save();
}
