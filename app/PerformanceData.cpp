#include "app/PerformanceData.h"

#include "engine/Content.h"

REGISTER_COMPONENT(PerformanceData);
