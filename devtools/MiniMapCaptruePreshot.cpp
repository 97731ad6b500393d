/*
 * Registers the minimap capture component, which has no behaviour here.
 */
#include "devtools/MiniMapCaptruePreshot.h"

REGISTER_COMPONENT(MiniMapCaptruePreshot);
