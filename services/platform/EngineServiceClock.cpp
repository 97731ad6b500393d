/*
 * Keeps a handle to each running wait, so destroying the clock cancels them; After first drops
 * disposed handles to keep the list short.
 */
#include "services/platform/EngineServiceClock.h"

#include <algorithm>

EngineServiceClock::~EngineServiceClock() {
  for (engine::Disposable& wait : waits_) wait.Dispose();
}

engine::DateTime EngineServiceClock::UtcNow() const { return engine::Clock::UtcNow(); }

void EngineServiceClock::After(double seconds, std::function<void()> action) {
  std::erase_if(waits_, [](const engine::Disposable& d) { return d.disposed(); });
  waits_.push_back(engine::Timer::Once(seconds, std::move(action)));
}
