#include "devtools/HierarchyOrganizer.h"

#include "engine/Content.h"

REGISTER_COMPONENT(HierarchyOrganizer);
