#include "app/GameEvent.h"

#include "engine/Content.h"

REGISTER_TYPE(GameEvent::OnIAPSucsses, "GameEvent.OnIAPSucsses");
