#include "core/SubThreadController.h"

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "core/RunOnGameThread.h"
#include "engine/scene/Content.h"
#include "engine/core/Debug.h"

REGISTER_COMPONENT(SubThreadController);

engine::Thread SubThreadController::RunOnSubThread(Action action) { return engine::Thread::Start(std::move(action)); }

engine::Routine SubThreadController::RunOnSubThreadRoutine(Action action) {
  // Atomic, since the worker writes it while the main thread reads it.
  auto done = std::make_shared<std::atomic<bool>>(false);
  RunOnSubThread([done, action = std::move(action)] {
    // The flag is set even when the action fails, so the routine still ends.
    struct SetOnExit {
      std::atomic<bool>& flag;
      ~SetOnExit() { flag.store(true, std::memory_order_release); }
    } setOnExit{*done};
    if (action) action();
  });
  while (!done->load(std::memory_order_acquire)) co_await engine::NextFrame();
}

void SubThreadController::RunOnMainThread(Action action) {
  {
    std::lock_guard<std::mutex> lock(singletonLock_);
    if (SubThreadController* self = _singleton.get()) {
      self->Enqueue(std::move(action));
      return;
    }
  }
  RunOnGameThread::Run(std::move(action));
}

void SubThreadController::Enqueue(Action action) {
  std::lock_guard<std::mutex> lock(catchupLock_);
  _catchupQueue.push_back(std::move(action));
}

void SubThreadController::Awake() {
  std::lock_guard<std::mutex> lock(singletonLock_);
  if (!_singleton) _singleton = this;
}

void SubThreadController::OnDestroy() {
  std::deque<Action> left;
  {
    std::lock_guard<std::mutex> lock(singletonLock_);
    if (_singleton.get() == this) _singleton = nullptr;
    std::lock_guard<std::mutex> queueLock(catchupLock_);
    left.swap(_catchupQueue);
  }
  // What was handed over but not yet run still reaches the main thread.
  for (Action& a : left) RunOnGameThread::Run(std::move(a));
}

void SubThreadController::Update() {
  {
    std::lock_guard<std::mutex> lock(catchupLock_);
    if (_catchupQueue.empty()) return;
    // Appended, not swapped, so nothing handed over earlier can be left behind.
    for (Action& a : _catchupQueue) running_.push_back(std::move(a));
    _catchupQueue.clear();
  }
  while (!running_.empty()) {
    // Taken out before it runs: a failing action is logged once and the rest
    // of the frame's actions still run, in the order they were handed over.
    Action action = std::move(running_.front());
    running_.pop_front();
    RunOnGameThread::RunLogged(action, "SubThreadController: an action for the main thread failed");
  }
}
