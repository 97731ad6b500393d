/*
 * Registers the component type; the class itself holds settings and no behaviour.
 */
#include "devtools/UIToolkitDepthManager.h"

REGISTER_COMPONENT(UIToolkitDepthManager);
