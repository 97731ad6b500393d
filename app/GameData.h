// The one game-data object: catalogue and balance tables and the player's
// progress. Published as GameData::instance during start-up.
#pragma once
#include <string>
#include <vector>

#include "app/EasyDataAsset.h"
#include "app/GameSetting.h"
#include "engine/core/Ref.h"
#include "engine/scene/Content.h"

class GameData : public EasyDataAsset<GameData> {
 public:
  // One language the game offers: its platform name, the text of the language
  // list, the speed unit it brings and its help address.
  struct LocalizeData {
    std::string language;
    std::string showText;
    GameSetting::SpeedUnit speedUnit = GameSetting::SpeedUnit::KPH;
    std::string helpMailURL;

    template <class F>
    static void Declare(F& f) {
      f.field("language", &LocalizeData::language).field("showText", &LocalizeData::showText);
      f.field("speedUnit", &LocalizeData::speedUnit).field("helpMailURL", &LocalizeData::helpMailURL);
    }
  };

  static inline engine::Ref<GameData> instance;
  static inline const std::string PLAYER_PREFS_CATEGORY = "GameData";
  // The guarded store's category of every game-data key and saved item.
  static const std::string& playerPrefsCategory() {
    static const std::string category = "[" + PLAYER_PREFS_CATEGORY + "] ";
    return category;
  }
  // `instance` once published, else the one of the application root's data
  // container; null when neither exists.
  static GameData* Current();

  std::vector<LocalizeData> localizeDatas;
  // The text font the language setting hands to the translation table.
  engine::Ref<engine::Object> defaultFont;
  GameSetting::SpeedUnit defaultSpeedUnit = GameSetting::SpeedUnit::KPH;

  template <class F>
  static void Declare(F& f) {
    f.field("localizeDatas", &GameData::localizeDatas).field("defaultFont", &GameData::defaultFont);
    f.field("defaultSpeedUnit", &GameData::defaultSpeedUnit);
  }

  // The platform language when a row has it, else "English".
  std::string systemLanguage() const;
  // Selects the row of the language, else the "English" row; returns it, or
  // null when neither exists.
  const LocalizeData* SetLocalize(const std::string& language);
  // The selected row, or null.
  const LocalizeData* localizeData() const;
  // The selected row's unit, else defaultSpeedUnit.
  GameSetting::SpeedUnit speedUnit() const;

 private:
  const LocalizeData* FindLocalize(const std::string& language) const;
  int _localizeDataIndex = -1;
};
