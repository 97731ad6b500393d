/*
 * Loads assets without blocking the main thread on the file read. LoadAsync starts a worker that
 * fills a shared FileRead and queues the request; Tick later takes finished requests off the
 * queue, and Finish builds the asset and runs the callbacks. Only the raw text is read on the
 * worker, while the cache is touched in LoadAsync and Finish.
 */
#include "engine/scene/ResourceRequest.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {
// The comma expression installs the hook as a side effect of initializing this constant.
const bool g_resetInstalled = (AddResetHook([] { ResourceRequest::Reset(); }), true);
}  // namespace

std::vector<std::shared_ptr<ResourceRequest>>& ResourceRequest::Pending() {
  static std::vector<std::shared_ptr<ResourceRequest>> pending;
  return pending;
}

void ResourceRequest::Reset() { Pending().clear(); }

void ResourceRequest::OnCompleted(std::function<void(Object*)> callback) {
  if (!callback) return;
  if (done_)
    callback(asset_.get());
  else
    callbacks_.push_back(std::move(callback));
}

void ResourceRequest::WaitForFile() {
  if (worker_.valid()) worker_.Join();
}

void ResourceRequest::WaitForPendingFiles() {
  for (auto& r : Pending()) r->WaitForFile();
}

void ResourceRequest::Finish() {
  if (read_ && read_->ok)
    asset_ = Resources::LoadFromJsonText(path_, read_->text);
  else
    asset_ = Resources::Load(path_);  // cached, another kind of file, or missing (logged)
  read_.reset();
  // Set before the callbacks run, so an OnCompleted call made inside one runs at once instead of
  // joining a list that is already spent.
  done_ = true;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& cb : callbacks) cb(asset_.get());
}

void ResourceRequest::Tick() {
  auto& pending = Pending();
  // Completions may start further loads: take the finished ones out first.
  std::vector<std::shared_ptr<ResourceRequest>> ready;
  for (size_t i = 0; i < pending.size();) {
    ResourceRequest& r = *pending[i];
    // The acquire pairs with the worker's release store, so ok and text are complete once finished
    // reads true.
    bool readDone = !r.read_ || r.read_->finished.load(std::memory_order_acquire);
    // A load begun in frame 10 completes in frame 11 at the earliest, even when it needs no file
    // read.
    if (Time::frameCount() > r.startFrame_ && readDone) {
      ready.push_back(std::move(pending[i]));
      // The next request slides into slot i, so i stays where it is.
      pending.erase(pending.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  for (auto& r : ready) r->Finish();
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, std::function<void(Object*)> onLoaded) {
  auto request = std::make_shared<ResourceRequest>();
  request->path_ = path;
  request->startFrame_ = Time::frameCount();
  if (onLoaded) request->callbacks_.push_back(std::move(onLoaded));
  std::string file = ContentPath(path) + ".json";
  if (!IsLoaded(path) && FileExists(file)) {
    // The worker shares ownership of this buffer and not of the request, so the buffer outlives
    // whichever of the two ends first.
    auto read = std::make_shared<ResourceRequest::FileRead>();
    request->read_ = read;
    request->worker_ = Thread::Start([read, file] {
      read->ok = ReadFile(file, read->text);
      read->finished.store(true, std::memory_order_release);
    });
  }
  ResourceRequest::Pending().push_back(request);
  World::AddHandlerOnce(World::Get().frameStartHandlers, &ResourceRequest::Tick);
  return request;
}

}  // namespace engine
