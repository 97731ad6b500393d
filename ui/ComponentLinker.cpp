/*
 * Registers the component list holder so that content templates can name it.
 */
#include "ui/ComponentLinker.h"

REGISTER_COMPONENT(ComponentLinker);
