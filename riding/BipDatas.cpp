#include "riding/BipDatas.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(BipDatas);
