#include "app/GameEnvironment.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(GameEnvironment);
