/*
 * Registers the flag row component, which adds no other code here.
 */
#include "menus/UI_SelectCountry_UILinker.h"

REGISTER_COMPONENT(UI_SelectCountry_UILinker);
