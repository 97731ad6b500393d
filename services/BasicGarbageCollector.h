// The cache clean-up: a worker that, every five minutes, deletes the cached
// files the cache has not served for two days, sparing default resources and
// the ids locked at that moment, and the ".part" files of downloads that were
// never finished (left by a crash) once they are as old. It works on the cache
// that made it and the folder taken when it starts, so the worker never reads
// an engine handle.
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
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

  explicit BasicGarbageCollector(StaticController& cache) : cache_(cache) {}
  ~BasicGarbageCollector() override;
  engine::TimeSpan IntervalTime() const override { return ThreadIntervalTime; }
  // Starts the worker unless one runs; its first pass runs at once. Called on
  // the main thread, which hands the worker the cache's folder.
  void StartGarbage() override;
  // Ends the worker where it stands and waits for it.
  void StopGarbage() override;
  bool running() const { return _gcThread.joinable(); }
  // One pass over the cache folder; false when it cannot run (no folder).
  static bool RunPass(StaticController& cache, const std::string& folder);
  static bool RunPass(StaticController& cache);  // over its own folder
  int passes() const { return passes_; }

 private:
  void Loop(std::string folder);

  StaticController& cache_;
  std::thread _gcThread;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<int> passes_{0};
};
