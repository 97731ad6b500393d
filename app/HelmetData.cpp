#include "app/HelmetData.h"

#include "engine/Content.h"

REGISTER_COMPONENT(HelmetData);
