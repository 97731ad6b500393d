// The race request: race type, race data and the start of a race; it lives
// for the whole run and survives the change into the race scene.
#pragma once
#include "app/EasyDataAsset.h"

class GamePlaying : public EasyDataAsset<GamePlaying> {};
