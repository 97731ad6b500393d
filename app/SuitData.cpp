#include "app/SuitData.h"

#include "engine/Content.h"

REGISTER_COMPONENT(SuitData);
