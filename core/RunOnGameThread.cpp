#include "core/RunOnGameThread.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/scene/Content.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Thread.h"

REGISTER_COMPONENT(RunOnGameThread);

void RunOnGameThread::InstallReset() {
  static const bool installed = [] {
    engine::AddResetHook(&RunOnGameThread::ResetState);
    return true;
  }();
  (void)installed;
}

void RunOnGameThread::ResetState() {
  {
    std::lock_guard<std::mutex> lock(queueLock_);
    queue.clear();
    _queueEmtpy.store(true);
  }
  _queue.clear();
  _f = _count = 0;
  made_ = false;
  instance_ = nullptr;
}

RunOnGameThread* RunOnGameThread::instance() {
  InstallReset();
  if (!made_ || !instance_) {
    made_ = true;
    instance_ = NewInstance(true);
  }
  return instance_.get();
}

void RunOnGameThread::EnsureInstance() {
  // Only the main thread may make scene objects; a worker relies on the
  // dispatcher existing already (its actions wait in the queue until it does).
  if (engine::IsMainThread() && (!made_ || !instance_)) instance();
}

void RunOnGameThread::Run(Action action) {
  {
    std::lock_guard<std::mutex> lock(queueLock_);
    queue.push_back(std::move(action));
    _queueEmtpy.store(false, std::memory_order_release);
  }
  EnsureInstance();
}

engine::Routine RunOnGameThread::RunDelayed(Action action, float delay) {
  co_await engine::Seconds(delay);
  if (action) action();
}

void RunOnGameThread::Run(Action action, float delay) {
  Run([action = std::move(action), delay]() mutable {
    if (RunOnGameThread* self = instance()) self->StartCoroutine(RunDelayed(std::move(action), delay));
  });
}

void RunOnGameThread::Run(engine::Routine routine) {
  // A routine cannot be copied, and a queued action must be.
  auto held = std::make_shared<engine::Routine>(std::move(routine));
  Run([held] {
    if (RunOnGameThread* self = instance()) self->StartCoroutine(std::move(*held));
  });
}

void RunOnGameThread::Update() { Drain(); }

void RunOnGameThread::Drain() {
  if (_queueEmtpy.load(std::memory_order_acquire)) return;
  {
    std::lock_guard<std::mutex> lock(queueLock_);
    for (Action& a : queue) _queue.push_back(std::move(a));
    queue.clear();
    _queueEmtpy.store(true, std::memory_order_release);
  }
  _f = 0;
  _count = static_cast<int>(_queue.size());
  while (_f < _count) {
    // Taken out before it runs, so a failing action is never run twice and
    // the rest of the batch still runs this frame.
    Action action = std::move(_queue[_f]);
    ++_f;
    RunLogged(action, "RunOnGameThread: a queued action failed");
  }
  _queue.clear();
}

void RunOnGameThread::RunLogged(const Action& action, const char* failureText) {
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string(failureText) + ": " + e.what());
  } catch (...) {
    engine::Debug::LogError(failureText);
  }
}
