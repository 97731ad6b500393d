/*
 * Registers MapTelephonePoleLineGenerator, a component without fields or behaviour of its own.
 */
#include "devtools/MapTelephonePoleLineGenerator.h"

REGISTER_COMPONENT(MapTelephonePoleLineGenerator);
