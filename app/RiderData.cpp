#include "app/RiderData.h"

#include "engine/Content.h"

REGISTER_COMPONENT(RiderData);
