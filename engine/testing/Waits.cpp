/*
 * Polls a condition about every millisecond against a real-time limit, optionally stepping the
 * world by a fixed 1/60 second between checks.
 */
#include "engine/testing/Waits.h"

#include <chrono>
#include <thread>

#include "engine/core/World.h"

namespace engine {
namespace {
bool Until(const std::function<bool()>& done, double limitSeconds, bool step) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  // The condition is tested before the clock, so one that already holds succeeds even with a limit
  // of zero.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (step) World::Get().Step(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
}  // namespace

bool StepFramesUntil(const std::function<bool()>& done, double limitSeconds) { return Until(done, limitSeconds, true); }

bool WaitUntil(const std::function<bool()>& done, double limitSeconds) { return Until(done, limitSeconds, false); }

}  // namespace engine
