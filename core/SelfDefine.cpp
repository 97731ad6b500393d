/*
 * Registers the empty component type with the engine by its name.
 */
#include "core/SelfDefine.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(SelfDefine);
