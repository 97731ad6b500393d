// Carries work from any thread onto the main thread: actions queued from
// anywhere run once per frame, in the order their Run calls took the lock.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class RunOnGameThread : public SingletonComponent<RunOnGameThread> {
 public:
  using Action = std::function<void()>;

  // The dispatcher, made (and kept across scene loads) on the first touch from
  // the main thread.
  static RunOnGameThread* instance();

  // Safe from any thread.
  static void Run(Action action);
  // Runs one action on the calling thread; a failure is logged as "<who>: <what failed>" and swallowed.
  static void RunLogged(const Action& action, const char* failureText);
  // Runs the action once `delay` seconds of engine time have passed after the
  // next drain; the wait stands still while the engine's time scale is 0.
  static void Run(Action action, float delay);
  // Starts the routine on the dispatcher at the next drain.
  static void Run(engine::Routine routine);

  void Update() override;

  // What the last drains have left: tests look at the batch between frames.
  size_t batchSize() const { return _queue.size(); }

 private:
  static engine::Routine RunDelayed(Action action, float delay);
  static void Drain();
  static void EnsureInstance();
  static void ResetState();
  static void InstallReset();

  static inline engine::Ref<RunOnGameThread> instance_;
  static inline bool made_ = false;

  // Filled by any thread under `queueLock_`; the main thread swaps it into
  // `_queue` and runs that outside the lock.
  static inline std::mutex queueLock_;
  static inline std::vector<Action> queue;
  static inline std::atomic<bool> _queueEmtpy{true};
  static inline std::vector<Action> _queue;
  static inline int _f = 0;
  static inline int _count = 0;
};
