// The cache clean-up: a worker that, every five minutes, deletes the cached
// files the cache has not served for two days, sparing default resources, the
// ids locked at that moment and unfinished ".part" downloads.
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/DateTime.h"

class StaticController;

class IStaticGarbage {
 public:
  virtual ~IStaticGarbage() = default;
  virtual engine::TimeSpan IntervalTime() const = 0;
  virtual void StartGarbage() = 0;
  virtual void StopGarbage() = 0;
};

class BasicGarbageCollector : public IStaticGarbage {
 public:
  static inline const engine::TimeSpan ThreadIntervalTime = engine::TimeSpan::FromSeconds(300);
  static inline const engine::TimeSpan FileMinAge = engine::TimeSpan::FromHours(48);

  ~BasicGarbageCollector() override;
  engine::TimeSpan IntervalTime() const override { return ThreadIntervalTime; }
  // Starts the worker unless one runs; its first pass runs at once.
  void StartGarbage() override;
  // Ends the worker where it stands and waits for it.
  void StopGarbage() override;
  bool running() const { return _gcThread.joinable(); }
  // One pass over the cache folder; false when it cannot run (no cache, no folder).
  static bool RunPass(StaticController& cache);
  int passes() const { return passes_; }

 private:
  void Loop();

  std::thread _gcThread;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<int> passes_{0};
};
