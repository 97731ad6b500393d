/*
 * Registers SuitCaptruePreshot so that the type registry finds it by name.
 */
#include "devtools/SuitCaptruePreshot.h"

REGISTER_COMPONENT(SuitCaptruePreshot);
