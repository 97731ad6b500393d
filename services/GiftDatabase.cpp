#include "services/GiftDatabase.h"

#include "engine/Content.h"

REGISTER_COMPONENT(GiftDatabase);
