/*
 * Registers the empty component; it declares no fields.
 */
#include "devtools/OldManager.h"

REGISTER_COMPONENT(OldManager);
