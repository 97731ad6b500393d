#include "app/GameSetting.h"

#include "engine/Content.h"

REGISTER_COMPONENT(GameSetting);
