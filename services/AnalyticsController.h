// The analytics facade component; the root only holds it.
#pragma once
#include "engine/scene/Component.h"

class AnalyticsController : public engine::Component {};
