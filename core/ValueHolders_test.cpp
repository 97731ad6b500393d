/*
 * Pins down small value holders: change-tracking pairs, a follower, moving averages, a ping-pong
 * value, min-max ranges and a bit flag. They are used as plain objects without the engine fixture.
 * Many tests feed one object a series of values, so an expectation depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/Average.h"
#include "core/BeforeNow.h"
#include "core/ColorMinMax.h"
#include "core/Flag.h"
#include "core/floatFollow.h"
#include "core/floatMinMax.h"
#include "core/floatPingPong.h"
#include "core/intMinMax.h"
#include "engine/math/Random.h"

using engine::Vector3;

TEST(BeforeNowTest, FlagIsRaisedByARealChangeAndClearedByReading) {
  floatBeforeNow p;
  p.set_now(0);
  // The pair already holds 0, so setting 0 is no change.
  EXPECT_FALSE(p.isChanged());
  p.set_now(1);
  EXPECT_TRUE(p.isChanged());
  EXPECT_FALSE(p.isChanged());
  p.set_now(1);
  EXPECT_FALSE(p.isChanged());
  p.set_now(2);
  p.set_now(1);  // back where it was, but the flag stays until read
  // before is the value replaced last, 2, not the value at the last read.
  EXPECT_EQ(p.before, 2);
  EXPECT_TRUE(p.isChanged());
  p.Reset();
  EXPECT_EQ(p.now(), 0);
  EXPECT_EQ(p.before, 0);
}

TEST(BeforeNowTest, IntegerPairComparesExactly) {
  intBeforeNow p;
  p.set_now(3);
  EXPECT_TRUE(p.isChanged());
  EXPECT_EQ(p.before, 0);
  EXPECT_EQ(p.now(), 3);
}

TEST(BeforeNowTest, VectorPairIgnoresMovesBelowTheThreshold) {
  Vector3BeforeNow p;
  p.set_now(Vector3(1e-6f, 0, 0));
  EXPECT_FALSE(p.isChanged());
  // The y move of 1e-4 is large enough to count.
  p.set_now(Vector3(1e-6f, 1e-4f, 0));
  EXPECT_TRUE(p.isChanged());
}

TEST(FloatFollowTest, StepsTowardTheTargetWithoutPassingIt) {
  floatFollow f;
  std::vector<float> got;
  for (int i = 0; i < 4; ++i) got.push_back(f.Update(1, 0.3f));
  EXPECT_NEAR(got[0], 0.3f, 1e-6f);
  EXPECT_NEAR(got[1], 0.6f, 1e-6f);
  EXPECT_NEAR(got[2], 0.9f, 1e-6f);
  // A full step from 0.9 would give 1.2, so it lands on the target itself and can be compared
  // exactly.
  EXPECT_EQ(got[3], 1.0f);
  EXPECT_TRUE(f.isChanged());
  // With one argument only the step is given and the target stays 1, which is already reached.
  EXPECT_EQ(f.Update(0.3f), 1.0f);
  EXPECT_FALSE(f.isChanged());
  floatFollow down(1);
  EXPECT_NEAR(down.Update(0.4f), 0.6f, 1e-6f);  // the target stays 0
}

TEST(AverageTest, FloatWindowDropsTheOldestOnceFull) {
  floatAverage a;
  std::vector<float> got;
  for (float v : {1, 2, 3, 4, 5, 6}) got.push_back(a.Put(v));
  // The window holds five values by default, so the 6 pushes out the 1: (2 + 3 + 4 + 5 + 6) / 5 is
  // 4.
  EXPECT_EQ(got, (std::vector<float>{1, 1.5f, 2, 2.5f, 3, 4}));
  EXPECT_EQ(a.Put(100), (3 + 4 + 5 + 6 + 100) / 5.0f);
}

TEST(AverageTest, IntegerAverageTruncatesTowardZero) {
  intAverage a;
  EXPECT_EQ(a.Put(1), 1);
  EXPECT_EQ(a.Put(2), 1);
  a.Reset();
  EXPECT_EQ(a.Put(-1), -1);
  // -3 / 2 is -1.5, cut to -1 rather than rounded down to -2.
  EXPECT_EQ(a.Put(-2), -1);
}

TEST(AverageTest, VectorAverageAndAZeroWindowThatDividesByNothing) {
  Vector3Average v(2);
  v.Put(Vector3(2, 0, 0));
  EXPECT_EQ(v.Put(Vector3(0, 4, 0)), Vector3(1, 2, 0));
  // With a window of 2 the first vector has dropped out, leaving (0, 4, 6) / 2.
  EXPECT_EQ(v.Put(Vector3(0, 0, 6)), Vector3(0, 2, 3));
  floatAverage empty(0);
  EXPECT_EQ(empty.Put(5), 0.0f);
  EXPECT_EQ(empty.count(), 0);
}

TEST(FloatPingPongTest, TurnsAtEachBoundDroppingTheOvershoot) {
  floatPingPong p;
  p.set_range(1);
  // The second step would reach 1.2 but stops at 1, and the third starts from there: 1 - 0.6 is
  // 0.4. The lower bound is -1.
  std::vector<float> expected{0.6f, 1, 0.4f, -0.2f, -0.8f, -1, -0.4f};
  for (float e : expected) EXPECT_NEAR(p.Update(0.6f), e, 1e-5f);
  p.Reset();
  EXPECT_EQ(p.value, 0);
  EXPECT_EQ(p.direction, 1);
  // Reset restarts the value and direction but keeps the range.
  EXPECT_EQ(p.rangeMax, 1);
}

TEST(MinMaxTest, IntegerDrawsCoverBothEnds) {
  engine::Random::InitState(7);
  intMinMax r(2, 4);
  int counts[5] = {};
  for (int i = 0; i < 3000; ++i) {
    int v = r.random();
    ASSERT_TRUE(r.Contains(v)) << v;
    ++counts[v];
  }
  // Each of the three values is expected about 1000 times; 800 leaves room for chance yet fails if
  // an end is never drawn.
  for (int v = 2; v <= 4; ++v) EXPECT_GT(counts[v], 800) << v;
  // At the top of int, a draw that used max + 1 would overflow.
  intMinMax top(INT_MAX - 1, INT_MAX);
  EXPECT_TRUE(top.Contains(top.random()));
  floatMinMax f(1, 2);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(f.Contains(f.random()));
}

TEST(MinMaxTest, ClampTestsTheMinimumFirst) {
  struct Case {
    float min, max, in, out;
  };
  // With min 5 above max 1, an input of 3 is below min and gives 5 before max is looked at; only 7
  // gets as far as max and gives 1.
  for (const Case& c : std::vector<Case>{{5, 1, 0, 5}, {5, 1, 3, 5}, {5, 1, 7, 1}, {1, 5, 3, 3}, {1, 5, 9, 5}})
    EXPECT_EQ(floatMinMax(c.min, c.max).Clamp(c.in), c.out) << c.min << " " << c.max << " " << c.in;
  EXPECT_EQ(intMinMax(5, 1).Clamp(0), 5);
  EXPECT_TRUE(floatMinMax(1, 2).Contains(2));
  EXPECT_TRUE(intMinMax(1, 2).Contains(1));
  EXPECT_FALSE(intMinMax(1, 2).Contains(3));
}

TEST(MinMaxTest, ColourRangeClampsItsBlend) {
  ColorMinMax c;
  EXPECT_EQ(c.Lerp(1.5f), engine::Color::white());
  EXPECT_EQ(c.Lerp(-1), engine::Color::black());
  engine::Color mid = c.Lerp(0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 1.0f);
  // The blend is ColorTool's, so its last-blend colour is the gauge's colour.
  ColorMinMax red(engine::Color(0.2f, 0, 0, 1), engine::Color(1, 0, 0, 1));
  engine::Color quarter = red.Lerp(0.25f);
  // 0.2 + (1 - 0.2) * 0.25 is 0.4.
  EXPECT_FLOAT_EQ(quarter.r, 0.4f);
  EXPECT_EQ(ColorTool::_color, quarter);
}

TEST(FlagTest, MasksCombineCheckAndRemove) {
  Flag f{1, 4};
  EXPECT_EQ(f.value, 5);
  EXPECT_FALSE(f.Check(2));
  // 5 and 6 share only the bit 4, and one shared bit is enough.
  EXPECT_TRUE(f.Check(6));
  EXPECT_FALSE(f.Check(0));
  f.Remove(4);
  EXPECT_EQ(f.value, 1);
  // Set adds to the bits already there: 1 and 8 make 9.
  f.Set(8);
  EXPECT_EQ(f.value, 9);
  EXPECT_EQ(Flag().value, 0);
}
