// The boot component on the application root: after one frame it publishes
// the game data and loads the loading scene in the background.
#pragma once
#include <string>

#include "app/GameData.h"
#include "engine/scene/Component.h"
#include "engine/core/Ref.h"

class PreInitialize : public engine::Component {
 public:
  static inline const std::string NEXT_LOAD_LEVEL_NAME = "LoadingInit";
  static constexpr float NEXT_LOAD_LEVEL_TIMEOUT = 3;
  engine::Ref<GameData> gameData;

  template <class F>
  static void Declare(F& f) {
    f.field("gameData", &PreInitialize::gameData);
  }
  // Starts the boot routine; called by GameController::Init.
  void Init();

 private:
  engine::Routine Boot();
};
