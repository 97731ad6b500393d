/*
 * Registers SceneObjectLinker under the engine's component registration macro.
 */
#include "core/SceneObjectLinker.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(SceneObjectLinker);
