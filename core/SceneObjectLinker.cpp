#include "core/SceneObjectLinker.h"

#include "engine/Content.h"

REGISTER_COMPONENT(SceneObjectLinker);
