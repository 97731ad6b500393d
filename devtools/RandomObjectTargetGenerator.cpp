/*
 * Registers RandomObjectTargetGenerator so that the type registry finds it by name.
 */
#include "devtools/RandomObjectTargetGenerator.h"

REGISTER_COMPONENT(RandomObjectTargetGenerator);
