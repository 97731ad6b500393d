/*
 * Registers MapObjectReposition, a component without fields or behaviour of its own.
 */
#include "devtools/MapObjectReposition.h"

REGISTER_COMPONENT(MapObjectReposition);
