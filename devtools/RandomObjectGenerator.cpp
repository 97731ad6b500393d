/*
 * Registers RandomObjectGenerator so that the type registry finds it by name.
 */
#include "devtools/RandomObjectGenerator.h"

REGISTER_COMPONENT(RandomObjectGenerator);
