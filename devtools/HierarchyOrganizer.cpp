#include "devtools/HierarchyOrganizer.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(HierarchyOrganizer);
