/*
 * Registers LightmappingManager with the engine as a component type.
 */
#include "devtools/LightmappingManager.h"

REGISTER_COMPONENT(LightmappingManager);
