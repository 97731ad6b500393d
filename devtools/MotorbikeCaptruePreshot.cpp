/*
 * Registers the motorbike capture component, which has no behaviour here.
 */
#include "devtools/MotorbikeCaptruePreshot.h"

REGISTER_COMPONENT(MotorbikeCaptruePreshot);
