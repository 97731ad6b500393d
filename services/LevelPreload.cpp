#include "services/LevelPreload.h"

#include "app/GameController.h"

void LevelPreload::ReloadLevel() {
  GameController* root = GameController::Instance();
  _preloadLevel = (root ? root->idRoad : 0) + LEVEL_AHEAD;
}
