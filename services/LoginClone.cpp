/*
 * Registers the component so templates can name it.
 */
#include "services/LoginClone.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(LoginClone);
