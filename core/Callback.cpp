/*
 * Registers the component and logs a line when the completion message arrives.
 */
#include "core/Callback.h"

#include "engine/core/Debug.h"

REGISTER_COMPONENT(Callback);

void Callback::OniTweenComlete() { engine::Debug::Log("Callback.OniTweenComlete"); }
