// The stand-ins' clock in the game: the engine's wall clock (which tests can
// freeze and move) and one-shot timers on the engine's unscaled time, so a
// paused race or an advert does not hold a service up.
#pragma once
#include <vector>

#include "engine/core/Timer.h"
#include "services/platform/ServiceClock.h"

class EngineServiceClock : public ServiceClock {
 public:
  ~EngineServiceClock() override;
  engine::DateTime UtcNow() const override;
  void After(double seconds, std::function<void()> action) override;

 private:
  std::vector<engine::Disposable> waits_;
};
