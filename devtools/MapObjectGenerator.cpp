/*
 * Registers MapObjectGenerator with the engine as a component type.
 */
#include "devtools/MapObjectGenerator.h"

REGISTER_COMPONENT(MapObjectGenerator);
