#include "app/DataContains.h"

#include "engine/Content.h"

REGISTER_COMPONENT(DataContains);
