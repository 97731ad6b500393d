// Worker threads for work that must not hold up the frame. A handle may be
// dropped while its thread still runs: the thread then finishes on its own.
#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace engine {

class Thread {
 public:
  Thread() = default;
  // Starts the body on a new thread at once.
  static Thread Start(std::function<void()> body);

  bool valid() const { return static_cast<bool>(state_); }
  // True until the body has returned (or failed).
  bool IsAlive() const;
  // Waits for the body; a failure of the body is raised here, on the joining thread.
  void Join();

 private:
  struct Shared {
    std::atomic<bool> done{false};
    std::exception_ptr failure;
  };
  struct State {
    std::thread thread;
    std::shared_ptr<Shared> shared;
    ~State();
  };
  std::shared_ptr<State> state_;
};

// True on the thread that started the program (the one the frame loop runs on).
bool IsMainThread();

}  // namespace engine
