// A background load of one asset (Resources::LoadAsync): the file is read on
// a worker thread, the asset built on the main thread at the start of a later
// frame, and then the callbacks run there with it.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Thread.h"

namespace engine {

class ResourceRequest {
 public:
  const std::string& path() const { return path_; }
  bool isDone() const { return done_; }
  // 0 while loading, 1 once done.
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // The asset once done; null when it is missing or broken.
  Object* asset() const { return asset_.get(); }
  template <class T>
  T* assetAs() const {
    return dynamic_cast<T*>(asset_.get());
  }
  // Runs with the asset when the load completes (at once when it has).
  void OnCompleted(std::function<void(Object*)> callback);
  // Blocks until the file has been read; the asset still comes at the next frame.
  void WaitForFile();
  // The same for every running load.
  static void WaitForPendingFiles();

  // The frame's pass over the running loads; installed when one starts.
  static void Tick();
  static int pendingCount() { return static_cast<int>(Pending().size()); }
  static void Reset();

 private:
  friend class Resources;
  struct FileRead {
    std::atomic<bool> finished{false};
    bool ok = false;
    std::string text;
  };
  static std::vector<std::shared_ptr<ResourceRequest>>& Pending();
  void Finish();

  std::string path_;
  int startFrame_ = 0;
  bool done_ = false;
  Ref<Object> asset_;
  std::shared_ptr<FileRead> read_;  // null: built from the cache or loaded on completion
  Thread worker_;
  std::vector<std::function<void(Object*)>> callbacks_;
};

}  // namespace engine
