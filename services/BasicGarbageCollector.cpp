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
  _gcThread = std::thread([this, folder = StaticController::GetLocalPath("")] { Loop(folder); });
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

void BasicGarbageCollector::Loop(std::string folder) {
  for (;;) {
    // A pass that cannot run ends the clean-up; the cache goes on without it.
    if (!RunPass(cache_, folder)) return;
    ++passes_;
    std::unique_lock<std::mutex> lock(mutex_);
    auto wait = std::chrono::duration<double>(ThreadIntervalTime.TotalMilliseconds() / 1000.0);
    if (wake_.wait_for(lock, wait, [this] { return stop_; })) return;
  }
}

bool BasicGarbageCollector::RunPass(StaticController& cache) { return RunPass(cache, StaticController::GetLocalPath("")); }

bool BasicGarbageCollector::RunPass(StaticController& cache, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return false;
  engine::DateTime now = engine::Clock::UtcNow();
  for (const fs::directory_entry& entry : it) {
    // The whole name is the id; anything that is not an id stays.
    std::string name = entry.path().filename().string();
    bool part = name.ends_with(StaticController::PART_SUFFIX);
    std::string id = part ? name.substr(0, name.size() - std::char_traits<char>::length(StaticController::PART_SUFFIX))
                          : name;
    if (!StaticController::IsValidResourceId(id)) continue;
    if (!entry.is_regular_file(ec)) continue;
    if (cache.IsDefaultResource(id) || cache.IsResourceLock(id)) continue;
    engine::DateTime used;
    if (!StaticController::LastWrite(entry.path().string(), used) || now < used + FileMinAge) continue;
    if (part) {
      // A download that never finished: no lock or default guards it, its id is free.
      fs::remove(entry.path(), ec);
    } else {
      cache.DeleteResource(id, false);
    }
  }
  return true;
}
