/*
 * Registers the data container as an engine component type.
 */
#include "app/DataContains.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(DataContains);
