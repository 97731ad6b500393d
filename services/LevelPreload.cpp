/*
 * Keeps the pacing on a worker thread and the work on the main thread: Loop posts RunPass through
 * RunOnGameThread, waits for its answer and sleeps according to it. The target is worked out
 * afresh in each pass, so a moved campaign cursor is picked up without a restart. The flag stop_,
 * guarded by mutex_, ends the worker's waits, while live_ disarms callbacks that may outlast the
 * run.
 */
#include "services/LevelPreload.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>

#include "app/GameController.h"
#include "core/RunOnGameThread.h"
#include "engine/core/Debug.h"
#include "app/GameData.h"
#include "race/GamePlaying.h"
#include "services/StaticController.h"

// Joins the worker first, since destroying a joinable std::thread ends the program.
LevelPreload::~LevelPreload() { StopPreload(); }

void LevelPreload::ReloadLevel() {
  GameController* root = GameController::Instance();
  _preloadLevel = (root ? root->idRoad : 0) + LEVEL_AHEAD;
}

// With N = 10, a cursor target of 12 gives 10 and one of 0 gives 4. The check on n also keeps
// std::clamp's lower bound from passing its upper one.
int LevelPreload::TargetLevel() const {
  GameData* data = GameData::instance.get();
  if (!data || data->campaignGroupDatas.empty()) return -1;
  int n = static_cast<int>(data->campaignGroupDatas[0].amateurs.size());
  if (n < LEVEL_AHEAD) return -1;
  return std::clamp(_preloadLevel.load(), LEVEL_AHEAD, n);
}

std::string LevelPreload::TargetResourceId() const {
  GamePlaying* request = GamePlaying::instance();
  int level = TargetLevel();
  if (!request || level < 0) return {};
  // The level is used directly as an index, so road 10 needs a list of at least 11 ids.
  if (static_cast<size_t>(level) >= request->lstStringIDMap.size()) {
    // Another road's map is no use in its place: the pass fails.
    engine::Debug::LogWarning("LevelPreload: no map resource id for road " + std::to_string(level) + " (the list holds " +
                              std::to_string(request->lstStringIDMap.size()) + ")");
    return {};
  }
  return request->lstStringIDMap[static_cast<size_t>(level)];
}

LevelPreload::Pass LevelPreload::RunPass(StaticController& cache) {
  std::string id = TargetResourceId();
  if (id.empty()) return Pass::Failed;
  if (cache.IsResourceExist(id) || cache.IsResourceOnDownload(id)) return Pass::Present;
  // Raised before the request, so a callback that comes before DownloadResource returns is not
  // overwritten.
  downloading_ = true;
  cache.DownloadResource(id, nullptr, nullptr, [this, live = live_] {
    // The flag is null when RunPass is called without StartPreload; the callback then counts as
    // live.
    if (live && !*live) return;  // the preloader has stopped and may be gone
    downloading_ = false;
    wake_.notify_all();
  });
  return Pass::Started;
}

void LevelPreload::StartPreload() {
  // A worker that ended by itself is still joinable, so StopPreload must come before another
  // start.
  if (_preloadThread.joinable()) return;
  ReloadLevel();
  // Made here, on the main thread: the worker hands its passes over through it.
  RunOnGameThread::instance();
  stop_ = false;
  // Each run gets its own flag, so callbacks of an earlier run stay disarmed.
  live_ = std::make_shared<std::atomic<bool>>(true);
  _preloadThread = std::thread([this] { Loop(); });
}

void LevelPreload::StopPreload() {
  if (!_preloadThread.joinable()) return;
  {
    // Under the lock the worker cannot miss the wake between testing stop_ and going to sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  *live_ = false;
  wake_.notify_all();
  _preloadThread.join();
}

bool LevelPreload::Sleep(engine::TimeSpan span) {
  std::unique_lock<std::mutex> lock(mutex_);
  return !wake_.wait_for(lock, std::chrono::duration<double>(span.TotalMilliseconds() / 1000.0),
                         [this] { return stop_; });
}

void LevelPreload::Loop() {
  downloading_ = false;
  for (;;) {
    // The cache, its tables and the race request belong to the main thread:
    // the pass runs there, and the worker never touches them itself.
    auto answer = std::make_shared<std::promise<Pass>>();
    std::future<Pass> pass = answer->get_future();
    RunOnGameThread::Run([this, answer, live = live_] {
      StaticController* c = StaticController::Instance();
      answer->set_value(c && *live ? RunPass(*c) : Pass::Failed);
    });
    // Waits in short steps so a stop is noticed even if the main thread is itself blocked in join
    // and cannot run the pass.
    while (pass.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
    }
    Pass result = pass.get();
    if (result == Pass::Failed) return;
    if (result == Pass::Present) {
      if (!Sleep(completeCooldown)) return;
      continue;
    }
    while (downloading_)
      if (!Sleep(flagPoll)) return;
    if (!Sleep(downloadCooldown)) return;
  }
}
