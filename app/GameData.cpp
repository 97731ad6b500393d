#include "app/GameData.h"

#include "engine/scene/Content.h"
#include "engine/core/Engine.h"

REGISTER_COMPONENT(GameData);

namespace {
const bool resetInstalled = [] {
  engine::AddResetHook([] { GameData::instance = nullptr; });
  return true;
}();
}  // namespace
