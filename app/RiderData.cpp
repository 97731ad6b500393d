/*
 * Registers the rider record as a component with the engine.
 */
#include "app/RiderData.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(RiderData);
