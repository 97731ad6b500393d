/*
 * Registers the motorbike row as a component; the class has no other out-of-line code.
 */
#include "menus/UI_Shop_MotorbikeUILinker.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(UI_Shop_MotorbikeUILinker);
