#include "app/GameSetting.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(GameSetting);
