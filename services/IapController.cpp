#include "services/IapController.h"

#include "engine/Content.h"

REGISTER_COMPONENT(IapController);
