// The next-level preloader of the race request: keeps the map resource of the
// road four steps ahead of the player's campaign position in the resource
// cache. ReloadLevel moves the target at every race start; StartPreload runs
// a worker that, through the game's main-thread dispatcher, has the cache
// download the target whenever it is missing, with a pause after each download.
#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/DateTime.h"

class IStaticPreload {
 public:
  virtual ~IStaticPreload() = default;
  virtual engine::TimeSpan CooldownTime() const = 0;
  virtual void StartPreload() = 0;
  virtual void StopPreload() = 0;
};

class StaticController;

class LevelPreload : public IStaticPreload {
 public:
  // Roads ahead of the campaign cursor that are kept ready.
  static constexpr int LEVEL_AHEAD = 4;
  static inline const engine::TimeSpan DownloadCooldown = engine::TimeSpan::FromSeconds(3);
  static inline const engine::TimeSpan CompleteCooldown = engine::TimeSpan::FromMinutes(5);
  static inline const engine::TimeSpan FlagPoll = engine::TimeSpan::FromMilliseconds(500);

  // What one pass of the loop found.
  enum class Pass { Failed, Present, Started };

  ~LevelPreload() override;
  // The target becomes the campaign cursor's road + 4.
  void ReloadLevel();
  int preloadLevel() const { return _preloadLevel; }
  engine::TimeSpan CooldownTime() const override { return DownloadCooldown; }
  void StartPreload() override;
  void StopPreload() override;
  bool running() const { return _preloadThread.joinable(); }

  // The road index kept ready: the target clamped to 4..N, N the amateur races
  // of the first campaign group; -1 when N is below 4.
  int TargetLevel() const;
  // The resource id of the target road; empty (logged when the id list ends
  // before the target) when there is none.
  std::string TargetResourceId() const;
  // One pass on the main thread: nothing when the target is cached or on its
  // way, else its download is asked for.
  Pass RunPass(StaticController& cache);

  // The loop's pauses; tests shorten them.
  engine::TimeSpan downloadCooldown = DownloadCooldown;
  engine::TimeSpan completeCooldown = CompleteCooldown;
  engine::TimeSpan flagPoll = FlagPoll;

 private:
  void Loop();
  // Waits or until stopped; false when stopped.
  bool Sleep(engine::TimeSpan span);

  std::atomic<int> _preloadLevel{0};
  std::thread _preloadThread;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> downloading_{false};
  // Cleared by StopPreload, so a pass still queued on the main thread does nothing.
  std::shared_ptr<std::atomic<bool>> live_;
};
