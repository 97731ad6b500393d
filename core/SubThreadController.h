// Starts work on a new thread, optionally waited for frame by frame, and takes
// work from other threads back to the main thread once per frame.
#pragma once
#include <deque>
#include <functional>
#include <mutex>

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Thread.h"

class SubThreadController : public engine::Component {
 public:
  using Action = std::function<void()>;

  // The action must not touch engine objects: it runs with no lock.
  static engine::Thread RunOnSubThread(Action action);
  // A routine for the caller to start on a component: it starts the action on
  // a new thread and ends in the first frame that finds the action done.
  static engine::Routine RunOnSubThreadRoutine(Action action);
  // Safe from any thread. Without a live controller the action goes to the
  // game's dispatcher instead, so it is never lost.
  static void RunOnMainThread(Action action);

  void Init() {}
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static SubThreadController* singleton() { return _singleton.get(); }

 private:
  void Enqueue(Action action);

  static inline engine::Ref<SubThreadController> _singleton;
  // Guards `_singleton` too: another thread reads it in RunOnMainThread.
  static inline std::mutex singletonLock_;
  std::mutex catchupLock_;
  std::deque<Action> _catchupQueue;
  std::deque<Action> running_;
};
