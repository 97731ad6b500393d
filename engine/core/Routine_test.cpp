/*
 * Checks the timing and lifetime of component routines frame by frame: waits on scaled and
 * unscaled time, nesting, end-of-frame resumption, stopping, failure and names. Runner's routines
 * write to its log, the tests advance frames with Step, and the log then shows what ran and in
 * which frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class Runner : public Component {
 public:
  std::vector<std::string> log;
  Routine Waits(double seconds, bool real) {
    log.push_back("begin");
    if (real)
      co_await RealSeconds(seconds);
    else
      co_await Seconds(seconds);
    log.push_back("after " + std::to_string(Time::frameCount()));
  }
  Routine Inner() {
    log.push_back("inner");
    co_await NextFrame();
    log.push_back("inner done");
  }
  Routine Outer() {
    co_await Inner();
    log.push_back("outer done");
  }
  // Writes one entry for each frame it survives, so the size of the log tells how long it ran.
  Routine Frames() {
    for (int i = 0; i < 100; ++i) {
      co_await NextFrame();
      log.push_back("frame " + std::to_string(Time::frameCount()));
    }
  }
  Routine EndFrame() {
    co_await EndOfFrame();
    log.push_back("end " + std::to_string(Time::frameCount()));
  }
  // The tag is taken by value, so the coroutine frame holds its own copy for as long as the loop
  // runs.
  Routine Counts(std::string tag) {
    for (;;) {
      log.push_back(tag);
      co_await NextFrame();
    }
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
};

class RoutineTest : public EngineTest {
 protected:
  Runner* runner = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    runner = (new GameObject("R"))->AddComponent<Runner>();
  }
};

}  // namespace

// At scale 0 the 30 frames add nothing to engine time. Four frames of 0.02 s then reach 0.08, and
// the fifth reaches 0.1, which is frame 35.
TEST_F(RoutineTest, ScaledWaitHoldsWhileTimeScaleIsZero) {
  runner->StartCoroutine(runner->Waits(0.1, false));
  EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
  Time::set_timeScale(0);
  Step(30, 0.02);
  EXPECT_EQ(runner->log.size(), 1u);
  Time::set_timeScale(1);
  Step(4, 0.02);
  EXPECT_EQ(runner->log.size(), 1u);
  Step(2, 0.02);
  ASSERT_EQ(runner->log.size(), 2u);
  EXPECT_EQ(runner->log[1], "after 35");
}

TEST_F(RoutineTest, UnscaledWaitRunsWhileTimeScaleIsZero) {
  Time::set_timeScale(0);
  runner->StartCoroutine(runner->Waits(0.1, true));
  Step(5, 0.02);
  ASSERT_EQ(runner->log.size(), 2u);
  EXPECT_EQ(runner->log[1], "after 5");
}

// The end of Inner passes control straight back to Outer within the same resume, so one frame
// yields both entries.
TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
  runner->StartCoroutine(runner->Outer());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"inner"}));
  Step();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
  EXPECT_EQ(World::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterUpdateOfTheSameFrame) {
  class Starter : public Component {
   public:
    Runner* r = nullptr;
    void Update() override {
      // Starting from Update places the wait before the end phase of frame 2, so it resumes in
      // that same frame and not in frame 3.
      if (Time::frameCount() == 2) r->StartCoroutine(r->EndFrame());
    }
  };
  (new GameObject("S"))->AddComponent<Starter>()->r = runner;
  Step(3);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"end 2"}));
}

TEST_F(RoutineTest, StoppedByHandleByDisableAndByDestroy) {
  Coroutine c = runner->StartCoroutine(runner->Frames());
  Step(2);
  runner->StopCoroutine(c);
  Step(2);
  EXPECT_EQ(runner->log.size(), 2u);

  runner->StartCoroutine(runner->Frames());
  runner->set_enabled(false);
  Step(2);
  EXPECT_EQ(runner->log.size(), 2u);
  runner->set_enabled(true);
  runner->StartCoroutine(runner->Frames());
  runner->StartCoroutine(runner->Frames());
  // Two routines add one entry each in this frame, which takes the log from 2 to 4.
  Step(1);
  EXPECT_EQ(runner->log.size(), 4u);
  runner->StopAllCoroutines();
  runner->StartCoroutine(runner->Frames());
  // Destroy takes effect at the end of the next frame, and the routine goes with its component.
  Destroy(runner->gameObject());
  Step(2);
  EXPECT_EQ(World::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
  runner->StartCoroutine(runner->Throws());
  // The throw comes in the first frame; the second would resume the routine again if it had not
  // ended.
  Step(2);
  EXPECT_TRUE(HasLog(LogType::Error, "boom"));
  EXPECT_EQ(World::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, UntilWaitsForItsCondition) {
  bool go = false;
  class U : public Component {
   public:
    int done = 0;
    Routine Wait(bool* flag) {
      co_await Until([flag] { return *flag; });
      ++done;
    }
  };
  auto* u = (new GameObject("U"))->AddComponent<U>();
  u->StartCoroutine(u->Wait(&go));
  Step(3);
  EXPECT_EQ(u->done, 0);
  go = true;
  Step(1);
  EXPECT_EQ(u->done, 1);
}

TEST_F(RoutineTest, RoutinesStopByTheNameTheyWereStartedUnder) {
  runner->StartCoroutine("Spin", runner->Counts("spin"));
  runner->StartCoroutine("Spin", runner->Counts("spin2"));
  runner->StartCoroutine("Other", runner->Counts("other"));
  runner->StartCoroutine(runner->Counts("plain"));
  Step();
  runner->log.clear();
  runner->StopCoroutine("Spin");  // both of that name, nothing else
  Step();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"other", "plain"}));

  // Stopped and started again under the same name: one of it runs.
  runner->StopCoroutine("Other");
  // A newly started routine joins the end of the list, so its entry comes after the one from
  // plain.
  runner->StartCoroutine("Other", runner->Counts("again"));
  runner->log.clear();
  Step();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"plain", "again"}));
  runner->StopCoroutine("Nothing of that name");
  runner->log.clear();
  Step();
  EXPECT_EQ(runner->log.size(), 2u);
}
