#include "app/Backup.h"

#include "engine/Content.h"

REGISTER_COMPONENT(Backup);
