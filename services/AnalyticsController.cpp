#include "services/AnalyticsController.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(AnalyticsController);
