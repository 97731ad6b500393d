/*
 * Registers the helmet record as an engine component type.
 */
#include "app/HelmetData.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(HelmetData);
