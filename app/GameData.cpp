#include "app/GameData.h"

#include "app/GameController.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(GameData);

namespace {
const bool resetInstalled = [] {
  engine::AddResetHook([] { GameData::instance = nullptr; });
  return true;
}();
}  // namespace

GameData* GameData::Current() {
  if (GameData* published = instance.get()) return published;
  GameController* root = GameController::Instance();
  return root && root->dataContains ? root->dataContains->gameData.get() : nullptr;
}

const GameData::LocalizeData* GameData::FindLocalize(const std::string& language) const {
  for (const LocalizeData& row : localizeDatas)
    if (row.language == language) return &row;
  return nullptr;
}

std::string GameData::systemLanguage() const {
  std::string language = engine::Application::systemLanguage();
  return FindLocalize(language) ? language : "English";
}

const GameData::LocalizeData* GameData::SetLocalize(const std::string& language) {
  const LocalizeData* row = FindLocalize(language);
  if (!row) row = FindLocalize("English");
  _localizeDataIndex = row ? static_cast<int>(row - localizeDatas.data()) : -1;
  return row;
}

const GameData::LocalizeData* GameData::localizeData() const {
  if (_localizeDataIndex < 0 || _localizeDataIndex >= static_cast<int>(localizeDatas.size())) return nullptr;
  return &localizeDatas[static_cast<size_t>(_localizeDataIndex)];
}

GameSetting::SpeedUnit GameData::speedUnit() const {
  const LocalizeData* row = localizeData();
  return row ? row->speedUnit : defaultSpeedUnit;
}
