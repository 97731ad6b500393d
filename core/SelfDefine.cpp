#include "core/SelfDefine.h"

#include "engine/Content.h"

REGISTER_COMPONENT(SelfDefine);
