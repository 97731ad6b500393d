#include "riding/BipDatas.h"

#include "engine/Content.h"

REGISTER_COMPONENT(BipDatas);
