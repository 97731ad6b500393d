#include "app/GameData.h"

#include "engine/Content.h"
#include "engine/Engine.h"

REGISTER_COMPONENT(GameData);

namespace {
const bool resetInstalled = [] {
  engine::AddResetHook([] { GameData::instance = nullptr; });
  return true;
}();
}  // namespace
