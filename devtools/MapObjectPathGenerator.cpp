/*
 * Registers MapObjectPathGenerator with the engine as a component type.
 */
#include "devtools/MapObjectPathGenerator.h"

REGISTER_COMPONENT(MapObjectPathGenerator);
