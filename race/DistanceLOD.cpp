#include "race/DistanceLOD.h"

#include "engine/core/Engine.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(DistanceLOD);

namespace {
const bool resetInstalled = [] {
  engine::AddResetHook([] { DistanceLOD::beginLevel = 0; });
  return true;
}();
}  // namespace
