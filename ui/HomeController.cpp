/*
 * Registers an otherwise empty component type with the engine.
 */
#include "ui/HomeController.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(HomeController);
