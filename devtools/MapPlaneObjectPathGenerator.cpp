/*
 * Registers MapPlaneObjectPathGenerator with the engine as a component type.
 */
#include "devtools/MapPlaneObjectPathGenerator.h"

REGISTER_COMPONENT(MapPlaneObjectPathGenerator);
