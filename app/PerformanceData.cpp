/*
 * Registers the oil and tire record as a component type.
 */
#include "app/PerformanceData.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(PerformanceData);
