/*
 * Registers the race row and card component with the engine.
 */
#include "race/UI_Race_UILinker.h"

REGISTER_COMPONENT(UI_Race_UILinker);
