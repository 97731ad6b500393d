// The clock the local service stand-ins run on: the universal time they stamp
// and compare, and one-shot waits whose actions run on the main thread. The
// game hands them an EngineServiceClock; a test may hand them its own.
#pragma once
#include <functional>

#include "engine/core/DateTime.h"

class ServiceClock {
 public:
  virtual ~ServiceClock() = default;
  // Universal time; safe from any thread.
  virtual engine::DateTime UtcNow() const = 0;
  // Runs the action once, on the main thread, after `seconds` of this clock.
  // Called on the main thread; a clock that goes away drops its waits.
  virtual void After(double seconds, std::function<void()> action) = 0;
};
