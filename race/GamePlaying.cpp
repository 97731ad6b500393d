#include "race/GamePlaying.h"

#include "engine/Content.h"

REGISTER_COMPONENT(GamePlaying);
