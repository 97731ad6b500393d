// Waits of the tests on work that other threads do: on a condition, with a
// bound far above what any wait takes, so a loaded machine fails none and a
// hung test still ends.
#pragma once
#include <functional>

namespace engine {

constexpr double kWaitSeconds = 60;

// Steps frames (each drawn) until `done` holds, giving other threads time
// between them; false when it never did within the bound.
bool StepFramesUntil(const std::function<bool()>& done, double limitSeconds = kWaitSeconds);
// Waits without stepping until `done` holds; false when it never did.
bool WaitUntil(const std::function<bool()>& done, double limitSeconds = kWaitSeconds);

}  // namespace engine
