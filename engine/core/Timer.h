// One-shot timers on unscaled time: an action runs on the main thread, at the
// start of the first frame after the given real seconds have passed, unless
// its subscription was disposed first. The time scale does not hold them.
// Timers are started on the main thread.
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Ends what it was handed for (a timer); disposing twice or an empty one does nothing.
class Disposable {
 public:
  Disposable() = default;
  void Dispose();
  bool disposed() const { return !flag_ || *flag_; }

 private:
  friend class Timer;
  explicit Disposable(std::shared_ptr<bool> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<bool> flag_;
};

class Timer {
 public:
  static Disposable Once(double seconds, std::function<void()> action);
  static int pendingCount();
  // The frame's pass; installed when a timer starts.
  static void Tick();
  static void Reset();

 private:
  struct Entry {
    double due;
    std::shared_ptr<bool> disposed;
    std::function<void()> action;
  };
  static inline std::vector<Entry> entries_;
};

}  // namespace engine
