#include "services/BasicGarbageCollector.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "services/StaticController.h"

BasicGarbageCollector::~BasicGarbageCollector() { StopGarbage(); }

void BasicGarbageCollector::StartGarbage() {
  if (_gcThread.joinable()) return;
  stop_ = false;
  _gcThread = std::thread([this] { Loop(); });
}

void BasicGarbageCollector::StopGarbage() {
  if (!_gcThread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  _gcThread.join();
}

void BasicGarbageCollector::Loop() {
  for (;;) {
    StaticController* cache = StaticController::Instance();
    // A pass that cannot run ends the clean-up; the cache goes on without it.
    if (!cache || !RunPass(*cache)) return;
    ++passes_;
    std::unique_lock<std::mutex> lock(mutex_);
    auto wait = std::chrono::duration<double>(ThreadIntervalTime.TotalMilliseconds() / 1000.0);
    if (wake_.wait_for(lock, wait, [this] { return stop_; })) return;
  }
}

bool BasicGarbageCollector::RunPass(StaticController& cache) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(StaticController::GetLocalPath(""), ec);
  if (ec) return false;
  engine::DateTime now = engine::Clock::UtcNow();
  for (const fs::directory_entry& entry : it) {
    // The whole name is the id: ".part" files and anything that is not an id stay.
    std::string id = entry.path().filename().string();
    if (id.ends_with(StaticController::PART_SUFFIX) || !StaticController::IsValidResourceId(id)) continue;
    if (!entry.is_regular_file(ec)) continue;
    if (cache.IsDefaultResource(id) || cache.IsResourceLock(id)) continue;
    engine::DateTime used;
    if (!cache.LastUse(id, used)) continue;
    if (used + FileMinAge <= now) cache.DeleteResource(id, false);
  }
  return true;
}
