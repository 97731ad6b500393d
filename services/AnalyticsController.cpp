#include "services/AnalyticsController.h"

#include "engine/Content.h"

REGISTER_COMPONENT(AnalyticsController);
