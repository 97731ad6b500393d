#include "services/IapController.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(IapController);
