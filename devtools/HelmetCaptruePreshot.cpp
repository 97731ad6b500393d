/*
 * Registers the helmet capture component, whose members come from the CapturePreshot template.
 */
#include "devtools/HelmetCaptruePreshot.h"

REGISTER_COMPONENT(HelmetCaptruePreshot);
