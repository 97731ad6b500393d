#include "race/GamePlaying.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(GamePlaying);
