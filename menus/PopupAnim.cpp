/*
 * Registers both intro popups as components; neither class adds behaviour.
 */
#include "menus/PopupAnim.h"

REGISTER_COMPONENT(PopupAnim);
REGISTER_COMPONENT(PopupAnimShop);
