// The one game-data object: catalogue and balance tables and the player's
// progress. Published as GameData::instance during start-up.
#pragma once
#include <string>

#include "app/EasyDataAsset.h"
#include "engine/core/Ref.h"

class GameData : public EasyDataAsset<GameData> {
 public:
  static inline engine::Ref<GameData> instance;
  static inline const std::string PLAYER_PREFS_CATEGORY = "GameData";
  // The guarded store's category of every game-data key and saved item.
  static const std::string& playerPrefsCategory() {
    static const std::string category = "[" + PLAYER_PREFS_CATEGORY + "] ";
    return category;
  }
};
