#include "devtools/UI_Design.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(UI_Design);
