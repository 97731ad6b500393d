/*
 * Registers MapPlaneObjectGenerator with the engine as a component type.
 */
#include "devtools/MapPlaneObjectGenerator.h"

REGISTER_COMPONENT(MapPlaneObjectGenerator);
