#include "ui/MoneyEffectController.h"

#include "engine/Content.h"

REGISTER_COMPONENT(MoneyEffectController);
