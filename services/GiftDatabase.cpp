#include "services/GiftDatabase.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(GiftDatabase);
