/*
 * Registers the suit record as a component with the engine.
 */
#include "app/SuitData.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(SuitData);
