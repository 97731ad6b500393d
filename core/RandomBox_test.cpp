/*
 * Checks the pre-drawn random rings and the counted checks built on them. Each test fills a ring
 * through its constructor, then compares what random() hands out with presets() and readIndex().
 * Statistical limits are set wide enough that a fair source practically cannot miss them.
 */
#include "core/RandomBox.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/RandomCheck.h"
#include "engine/testing/EngineTest.h"

class RandomBoxTest : public engine::EngineTest {};

TEST_F(RandomBoxTest, RingWrapsAndRedrawKeepsThePosition) {
  floatRandomBox ring(0, 1, 3);
  // Braced initializers run left to right, so these are slots 0, 1 and 2. The third read wraps the
  // index to 0, and the fourth returns first[0] and leaves it at 1.
  std::vector<float> first{ring.random(), ring.random(), ring.random()};
  EXPECT_EQ(ring.random(), first[0]);
  std::vector<float> before = ring.presets();
  ring.UpdatePreset();
  EXPECT_NE(ring.presets(), before);
  EXPECT_EQ(ring.readIndex(), 1);
  EXPECT_EQ(ring.random(), ring.presets()[1]);
}

TEST_F(RandomBoxTest, IntegerRingExcludesItsUpperBound) {
  // The range 0 to 2 yields 0 or 1, and with 100 draws the chance of missing either is negligible.
  intRandomBox coin(0, 2, 100);
  std::set<int> seen(coin.presets().begin(), coin.presets().end());
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  intRandomBox same(5, 5, 10);
  for (int v : same.presets()) EXPECT_EQ(v, 5);
  intRandomBox defaults;
  for (int v : defaults.presets()) EXPECT_TRUE(v >= 0 && v < 100);
}

TEST_F(RandomBoxTest, VectorRingDrawsEachComponentWithinItsBounds) {
  // The z bounds coincide, so that component can be compared exactly.
  Vector3RandomBox ring(engine::Vector3(0, 10, -1), engine::Vector3(1, 11, -1), 50);
  for (const engine::Vector3& v : ring.presets()) {
    EXPECT_TRUE(v.x >= 0 && v.x <= 1);
    EXPECT_TRUE(v.y >= 10 && v.y <= 11);
    EXPECT_EQ(v.z, -1);
  }
  EXPECT_EQ(Vector3RandomBox().presets().size(), 100u);
}

TEST_F(RandomBoxTest, EmptyRingGivesZeroInsteadOfReadingOutside) {
  floatRandomBox empty(0, 1, 0);
  EXPECT_EQ(empty.random(), 0.0f);
  // UpdatePreset turns a negative size into an empty ring.
  intRandomBox negative(0, 5, -3);
  EXPECT_EQ(negative.random(), 0);
}

TEST_F(RandomBoxTest, CheckDrawsOnlyEveryCountthCall) {
  RandomCheck always(3, 1);
  std::vector<bool> got;
  for (int i = 0; i < 6; ++i) got.push_back(always.Check());
  EXPECT_EQ(got, (std::vector<bool>{false, false, true, false, false, true}));
  // 2000 calls give 1000 draws, which read the 100 stored values ten times over. Each stored value
  // therefore counts ten times, and the limits mean between 30 and 70 hits in the ring.
  RandomBoxCheck half(2, 0.5f, 100);
  int successes = 0;
  for (int i = 1; i <= 2000; ++i) {
    bool hit = half.Check();
    if (i % 2 == 1) {
      ASSERT_FALSE(hit) << i;
    }
    successes += hit;
  }
  EXPECT_GT(successes, 300);
  EXPECT_LT(successes, 700);
  // No draw from 0 to 1 is as low as -0.5, so even drawing on each call never succeeds.
  RandomCheck never(1, -0.5f);
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(never.Check());
}

TEST_F(RandomBoxTest, ResetRestartsTheCountAndPercentBounds) {
  RandomCheck c(2, 1);
  c.Check();
  // Without this the next call would be the second one and would draw.
  c.Reset();
  EXPECT_FALSE(c.Check());
  EXPECT_TRUE(c.Check());
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(RandomTool::Percent(1));
  int halves = 0;
  for (int i = 0; i < 1000; ++i) halves += RandomTool::Percent(0.5f);
  EXPECT_GT(halves, 400);
  EXPECT_LT(halves, 600);
}
