// Frame-stepped routines as C++20 coroutines. A routine is a member function
// returning Routine; it is started on a component with StartCoroutine and waits
// with co_await NextFrame(), Seconds(t), RealSeconds(t), EndOfFrame(), Until(f),
// or another Routine (which then runs to its end first).
#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until };

struct Wait {
  WaitKind kind = WaitKind::None;
  double until = 0;                 // resume time for Seconds / RealSeconds
  std::function<bool()> predicate;  // for Until
  int frame = 0;                    // frame in which the routine began to wait
  bool inEndPhase = false;          // began to wait in the end-of-frame phase
};

struct RoutineState;

class Routine {
 public:
  struct promise_type {
    Wait wait;
    std::coroutine_handle<promise_type> continuation;
    RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it inside the caller until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// The waits. Each is an awaitable that records what the routine waits for.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter Seconds(double seconds);      // engine time, scaled by the time scale
WaitAwaiter RealSeconds(double seconds);  // unscaled time
WaitAwaiter EndOfFrame();
WaitAwaiter Until(std::function<bool()> predicate);

// Handle of a started routine, for StopCoroutine.
struct Coroutine {
  int id = 0;
  bool valid() const { return id != 0; }
};

}  // namespace engine
