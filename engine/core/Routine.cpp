/*
 * Links coroutines to the world's scheduler: a wait is stored in the promise of the suspended
 * routine, and World::RunRoutines reads it there to decide when to resume. Awaiting another
 * routine makes that one current in the shared state, and its end hands control back to the
 * caller.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // After a stop or a failure the caller is not resumed: control returns to ResumeRoutine, which
  // destroys the whole chain.
  auto& p = h.promise();
  if (p.continuation && p.state && !p.state->stopped) {
    p.state->current = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("routine failed: ") + e.what());
  } catch (...) {
    Debug::LogError("routine failed with an unknown exception");
  }
  if (state) state->stopped = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  auto& p = handle_.promise();
  p.continuation = caller;
  p.state = caller.promise().state;
  if (p.state) p.state->current = handle_;
  return handle_;
}

// Frame and phase are stamped here so that World can keep a wait from ending in the pass it began
// in.
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  wait.frame = Time::frameCount();
  wait.inEndPhase = World::Get().inEndOfFramePhase();
  h.promise().wait = std::move(wait);
}

WaitAwaiter NextFrame() { return {Wait{WaitKind::NextFrame, 0, nullptr}}; }
WaitAwaiter Seconds(double s) { return {Wait{WaitKind::Seconds, Time::timeAsDouble() + s, nullptr}}; }
WaitAwaiter RealSeconds(double s) {
  return {Wait{WaitKind::RealSeconds, Time::unscaledTimeAsDouble() + s, nullptr}};
}
WaitAwaiter EndOfFrame() { return {Wait{WaitKind::EndOfFrame, 0, nullptr}}; }
WaitAwaiter Until(std::function<bool()> predicate) {
  return {Wait{WaitKind::Until, 0, std::move(predicate)}};
}

}  // namespace engine
