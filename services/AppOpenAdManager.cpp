#include "services/AppOpenAdManager.h"

#include "engine/Content.h"

REGISTER_COMPONENT(AppOpenAdManager);
