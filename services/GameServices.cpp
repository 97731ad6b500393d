#include "services/GameServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Timer.h"
#include "services/AnalyticsController.h"
#include "services/RemoteConfigController.h"

namespace {
const bool resetInstalled = [] {
  engine::AddResetHook([] { GameServices::internetReachable = true; });
  return true;
}();
}  // namespace

void GameServices::Init() {
  started_ = false;
  engine::Timer::Once(REACHABILITY_POLL_TIME, [this] { Poll(); });
}

void GameServices::Poll() {
  if (!internetReachable) {
    engine::Timer::Once(REACHABILITY_POLL_TIME, [this] { Poll(); });
    return;
  }
  started_ = true;
  AnalyticsController::SetReady();
  // No remote backend: the fetch activates what it has (nothing new) and ends.
  RemoteConfigController::isFetchDone = true;
}
