#include "ui/MoneyEffectController.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(MoneyEffectController);
