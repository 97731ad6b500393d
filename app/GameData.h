// The one game-data object: catalogue and balance tables and the player's
// progress. Published as GameData::instance during start-up.
#pragma once
#include "app/EasyDataAsset.h"
#include "engine/Ref.h"

class GameData : public EasyDataAsset<GameData> {
 public:
  static inline engine::Ref<GameData> instance;
};
