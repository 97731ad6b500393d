// The race request: race type, race data and the start of a race; it lives
// for the whole run and survives the change into the race scene.
#pragma once
#include <string>

#include "app/EasyDataAsset.h"
#include "engine/core/Ref.h"

class GamePlaying : public EasyDataAsset<GamePlaying> {
 public:
  struct RaceData {
    std::string mapName;  // empty: no race requested
  };
  RaceData raceData;

  // The application root's race request, kept once taken; null without a root.
  static GamePlaying* instance();
  // Clears the pending race request.
  void Initialize() { raceData.mapName.clear(); }

 private:
  static inline engine::Ref<GamePlaying> _instance;
};
