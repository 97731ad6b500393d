#include "race/GamePlaying.h"

#include "app/GameController.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(GamePlaying);

GamePlaying* GamePlaying::instance() {
  if (!_instance)
    if (GameController* root = GameController::Instance(); root && root->dataContains)
      _instance = root->dataContains->gamePlaying.get();
  return _instance.get();
}
