/*
 * Drives the clock with engine frames of a chosen length and compares its step and running time
 * with hand-worked values. The first test covers scaling and capping of a single step, the second
 * the running time over many frames and a scene load.
 */
#include <gtest/gtest.h>

#include "core/CTime.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {
class CTimeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UseTestContent();
    // An empty scene is enough, as the second test only needs a load to happen.
    WriteContent("Scenes/Next.json", R"({"objects": []})");
  }
};
}  // namespace

TEST_F(CTimeTest, StepIsScaledAndCapped) {
  CTime* clock = CTime::instance();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->gameObject()->name(), "CTime");
  struct Case {
    float timeScale;
    float frameRateLimit;  // 0: the default cap of 0.017 s
    double frame;
    float expected;
  } cases[] = {
      {1, 0, 0.05, 0.017f},        {1, 15, 0.05, 0.05f}, {1, 15, 0.1, 1.0f / 15},
      {2, 0, 0.02, 0.017f},        {2, 15, 0.02, 0.04f}, {0, 15, 0.05, 0.0f},
  };
  for (auto& c : cases) {
    // The same clock serves all the cases, so the default cap is put back before each one.
    clock->maximumAllowedTimestep = 0.017f;
    if (c.frameRateLimit > 0) clock->set_frameRateLimit(c.frameRateLimit);
    clock->timeScale = c.timeScale;
    Step(1, c.frame);
    EXPECT_NEAR(clock->deltaTime(), c.expected, 1e-6) << c.timeScale << " " << c.frame;
  }
  clock->timeScale = 5;
  // The engine's fixed step of 0.02 s times 5.
  EXPECT_NEAR(clock->fixedDeltaTime(), 0.1f, 1e-6);  // not capped
  // The last case left the limit at 15, and it comes back as the inverse of the stored cap.
  EXPECT_NEAR(clock->frameRateLimit(), 15.0f, 1e-3);
}

TEST_F(CTimeTest, GameTimeStopsWithEitherScaleAndRestartsWithEachScene) {
  CTime* clock = CTime::instance();
  // Raises the cap to about 0.067 s so that frames of 0.05 s pass whole and ten of them add up to
  // 0.5.
  clock->set_frameRateLimit(15);
  Step(10, 0.05);
  EXPECT_NEAR(clock->realtimeSinceStartup, 0.5f, 1e-4);
  clock->timeScale = 0;
  Step(10, 0.05);
  EXPECT_NEAR(clock->realtimeSinceStartup, 0.5f, 1e-4);
  clock->timeScale = 1;
  Time::set_timeScale(0);  // the engine's own scale (adverts) stops it too
  Step(10, 0.05);
  EXPECT_NEAR(clock->realtimeSinceStartup, 0.5f, 1e-4);
  Time::set_timeScale(1);
  clock->timeScale = 3;
  // The load resets the running time alone; the clock object and its scale carry over.
  SceneManager::LoadScene("Next");
  EXPECT_FLOAT_EQ(clock->realtimeSinceStartup, 0.0f);
  EXPECT_FLOAT_EQ(clock->timeScale, 3.0f);
  EXPECT_EQ(CTime::instance(), clock);
}
