#include "devtools/UI_Design.h"

#include "engine/Content.h"

REGISTER_COMPONENT(UI_Design);
