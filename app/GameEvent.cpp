/*
 * Registers the purchase message under a name spelled with a dot.
 */
#include "app/GameEvent.h"

#include "engine/scene/Content.h"

REGISTER_TYPE(GameEvent::OnIAPSucsses, "GameEvent.OnIAPSucsses");
