#include "app/GameEnvironment.h"

#include "engine/Content.h"

REGISTER_COMPONENT(GameEnvironment);
