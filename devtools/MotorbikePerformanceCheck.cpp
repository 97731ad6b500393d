/*
 * Registers the motorbike performance check as a component, nothing more.
 */
#include "devtools/MotorbikePerformanceCheck.h"

REGISTER_COMPONENT(MotorbikePerformanceCheck);
