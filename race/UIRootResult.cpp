/*
 * Registers the race's result popup holder and its marker components.
 */
#include "race/UIRootResult.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(UIRootResult);
REGISTER_COMPONENT(PopupAnimFinish);
REGISTER_COMPONENT(PopupAnimResult);
REGISTER_COMPONENT(PopupAnimThankYou);
