#include "services/AppOpenAdManager.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(AppOpenAdManager);
