/*
 * Exercises the main-thread dispatcher and the sub-thread controller that works alongside it.
 * Actions are queued from the test thread or from workers, and Step() advances the frames in which
 * they are drained. Tests therefore compare state before and after a step to pin down the frame,
 * the order and the number of runs. Locals captured by reference stay valid because the frames are
 * stepped before the test returns.
 */
#include "core/RunOnGameThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/ComponentInstance.h"
#include "core/SubThreadController.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Waits.h"

using engine::LogType;

class RunOnGameThreadTest : public engine::EngineTest {};

TEST_F(RunOnGameThreadTest, FirstTouchMakesOneKeptObject) {
  RunOnGameThread* d = RunOnGameThread::instance();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->gameObject()->name(), "RunOnGameThread");
  EXPECT_EQ(d->gameObject()->sceneHandle(), engine::World::kDontDestroyOnLoadHandle);
  // A later touch returns the stored instance as long as the object lives.
  EXPECT_EQ(RunOnGameThread::instance(), d);
}

TEST_F(RunOnGameThreadTest, ActionsRunInTheNextFrameInQueueOrder) {
  std::vector<int> ran;
  // Called on the main thread, Run also makes the dispatcher, so no explicit instance() call is
  // needed before stepping.
  RunOnGameThread::Run([&] { ran.push_back(1); });
  RunOnGameThread::Run([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());  // never inside the Run call
  Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  Step();
  EXPECT_EQ(ran.size(), 2u);  // each action runs once
  EXPECT_EQ(RunOnGameThread::instance()->batchSize(), 0u);
}

TEST_F(RunOnGameThreadTest, ActionQueuedByAnActionRunsOneFrameLater) {
  int second = 0;
  // Drain has already moved its batch out and fixed the count when the inner Run is called, so the
  // new action waits in the other queue. The lock is free by then, or the nested call would
  // deadlock.
  RunOnGameThread::Run([&] { RunOnGameThread::Run([&] { ++second; }); });
  Step();
  EXPECT_EQ(second, 0);
  Step();
  EXPECT_EQ(second, 1);
}

TEST_F(RunOnGameThreadTest, FailingActionIsLoggedAndTheRestOfTheBatchStillRunsOnce) {
  int before = 0, after = 0, failing = 0;
  RunOnGameThread::Run([&] { ++before; });
  RunOnGameThread::Run([&] {
    ++failing;
    throw std::runtime_error("boom");
  });
  RunOnGameThread::Run([&] { ++after; });
  Step();
  // The second frame would expose a failed action that stayed queued.
  Step();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(failing, 1);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(HasLog(LogType::Error, "boom"));
}

TEST_F(RunOnGameThreadTest, ConcurrentProducersLoseNothingAndKeepEachThreadsOrder) {
  // Workers cannot make the dispatcher, so it has to exist before they start; otherwise no Step
  // would drain their actions.
  RunOnGameThread::instance();
  constexpr int kThreads = 4, kPerThread = 2000;
  std::vector<std::vector<int>> seen(kThreads);  // touched by the main thread only
  std::atomic<int> finished{0};
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t)
    producers.emplace_back([&, t] {
      // t and i are captured by value because the action runs long after the loop has moved on.
      // Only the action touches `seen`, on the main thread, so no lock is needed.
      for (int i = 0; i < kPerThread; ++i) RunOnGameThread::Run([&seen, t, i] { seen[t].push_back(i); });
      // Raised after the thread's last Run, so a count of 4 means all 8000 actions have been
      // queued.
      finished.fetch_add(1);
    });
  // Drain while the producers are still filling the queue.
  while (finished.load() < kThreads) Step();
  for (auto& p : producers) p.join();
  // The last actions may have been queued after the final drain of the loop above.
  Step();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
    // Order is promised per producer only; the four sequences may interleave freely.
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

TEST_F(RunOnGameThreadTest, DelayedActionCountsEngineTimeAndStandsStillWhileTimeScaleIsZero) {
  int ran = 0;
  RunOnGameThread::Run([&] { ++ran; }, 0.5f);
  engine::Time::set_timeScale(0);
  // 120 frames of 0.1 s would be 12 s, far beyond the delay, yet engine time does not advance at
  // scale 0.
  Step(120, 0.1);
  EXPECT_EQ(ran, 0);
  engine::Time::set_timeScale(1);
  Step(4, 0.1);  // drain, then 0.4 s of engine time
  EXPECT_EQ(ran, 0);
  // Up to 0.7 s in total, which passes the 0.5 s delay with room for rounding.
  Step(3, 0.1);
  EXPECT_EQ(ran, 1);
}

TEST_F(RunOnGameThreadTest, QueuedRoutineStartsOnTheDispatcher) {
  int steps = 0;
  // The counter comes in as a parameter, which the coroutine frame copies. A lambda's captures
  // stay in the closure object and could be gone when the routine resumes.
  auto routine = [](int* n) -> engine::Routine {
    ++*n;
    co_await engine::NextFrame();
    ++*n;
  };
  RunOnGameThread::Run(routine(&steps));
  Step();
  // The draining frame runs the routine up to its first wait, and the next frame resumes it.
  EXPECT_EQ(steps, 1);
  Step();
  EXPECT_EQ(steps, 2);
}

TEST_F(RunOnGameThreadTest, SubThreadRoutineEndsOnceTheWorkerIsDone) {
  auto* host = (new engine::GameObject("Host"))->AddComponent<SubThreadController>();
  // Holds the worker back, so the three frames below cannot see it finish early.
  std::atomic<bool> release{false};
  std::atomic<bool> worked{false};
  bool ended = false;
  auto waiter = [](engine::Routine inner, bool* endedFlag) -> engine::Routine {
    // The flag is set only after the inner routine has ended, which makes its end visible to the
    // test.
    co_await std::move(inner);
    *endedFlag = true;
  };
  host->StartCoroutine(waiter(SubThreadController::RunOnSubThreadRoutine([&] {
                                while (!release.load()) std::this_thread::yield();
                                worked.store(true);
                              }),
                              &ended));
  Step(3);
  EXPECT_FALSE(ended);
  release.store(true);
  // How many frames the worker needs depends on thread scheduling, so the test steps until the
  // flag is set instead of a fixed number.
  EXPECT_TRUE(engine::StepFramesUntil([&] { return ended; }));
  EXPECT_TRUE(worked.load());
}

TEST_F(RunOnGameThreadTest, SubThreadJoinRaisesTheWorkersFailure) {
  // An exception that escapes a plain std::thread ends the process; this thread has to keep it and
  // raise it again in Join.
  engine::Thread t = SubThreadController::RunOnSubThread([] { throw std::runtime_error("worker"); });
  EXPECT_THROW(t.Join(), std::runtime_error);
  EXPECT_FALSE(t.IsAlive());
}

TEST_F(RunOnGameThreadTest, RunOnMainThreadGoesThroughTheControllerOrTheDispatcher) {
  int ran = 0;
  SubThreadController::RunOnMainThread([&] { ++ran; });  // no controller yet: the dispatcher takes it
  Step();
  EXPECT_EQ(ran, 1);
  (new engine::GameObject("Controller"))->AddComponent<SubThreadController>();
  // Joined at once, so the action is queued before the next Step and `ran` is still changed on the
  // main thread alone.
  std::thread([&] { SubThreadController::RunOnMainThread([&] { ++ran; }); }).join();
  Step();
  EXPECT_EQ(ran, 2);
}

TEST_F(RunOnGameThreadTest, ControllerLogsAFailingActionAndRunsTheRestOnceInOrder) {
  (new engine::GameObject("Controller"))->AddComponent<SubThreadController>();
  std::vector<int> ran;
  SubThreadController::RunOnMainThread([&] { ran.push_back(1); });
  SubThreadController::RunOnMainThread([&] {
    ran.push_back(2);
    throw std::runtime_error("main-thread step");
  });
  SubThreadController::RunOnMainThread([&] { ran.push_back(3); });
  Step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(HasLog(LogType::Error, "main-thread step"));
  // Shows that the controller keeps accepting work after a failure, and the two frames would
  // reveal any repeated action.
  SubThreadController::RunOnMainThread([&] { ran.push_back(4); });
  Step(2);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RunOnGameThreadTest, ComponentInstanceIsFoundNotMade) {
  // Unlike RunOnGameThread::instance(), asking for the instance does not create one.
  EXPECT_EQ(ComponentInstance::Instance(), nullptr);
  auto* placed = (new engine::GameObject("Runner"))->AddComponent<ComponentInstance>();
  EXPECT_EQ(ComponentInstance::Instance(), placed);
  Step();
  EXPECT_EQ(placed->gameObject()->sceneHandle(), engine::World::kDontDestroyOnLoadHandle);
}
