/*
 * Feeds fixed steps to the two per-frame timers and compares what they report and what they keep.
 * TimeCount fires on reaching its interval, while TimeLoop wraps only after passing its period.
 * Sums that floats cannot hold exactly are compared with a tolerance.
 */
#include "core/TimeCount.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/TimeLoop.h"

TEST(TimeCountTest, ReportsOnTheStepThatCompletesTheIntervalAndKeepsTheRest) {
  TimeCount t(0.1f, false);
  EXPECT_FALSE(t.Update(0.04f));
  EXPECT_FALSE(t.Update(0.04f));
  // 0.12 has built up; taking off 0.1 leaves 0.02.
  EXPECT_TRUE(t.Update(0.04f));
  EXPECT_NEAR(t.elapsedTime, 0.02f, 1e-6f);
  TimeCount first(0.1f, true);
  EXPECT_TRUE(first.Update(0.0f));
}

TEST(TimeCountTest, LargeStepIsReportedOneIntervalPerCall) {
  TimeCount t(0.1f, false);
  std::vector<bool> got;
  got.push_back(t.Update(0.35f));
  // Steps of zero only work off the backlog: 0.25 is left after the first call, then 0.15, then
  // 0.05, which is too little to report.
  for (int i = 0; i < 3; ++i) got.push_back(t.Update(0));
  EXPECT_EQ(got, (std::vector<bool>{true, true, true, false}));
  EXPECT_NEAR(t.elapsedTime, 0.05f, 1e-6f);
}

TEST(TimeCountTest, ZeroIntervalAndResets) {
  TimeCount zero(0, false);
  // 0 >= 0 holds, so a zero interval reports on each call.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(zero.Update(0));
  TimeCount t(1, false);
  t.Update(0.5f);
  t.Reset(true);
  EXPECT_TRUE(t.Update(0));
  t.Reset(false);
  EXPECT_FALSE(t.Update(0.9f));
  EXPECT_TRUE(t.Update(0.1f));
  EXPECT_EQ(t.checkTime, 1);
}

TEST(TimeLoopTest, WrapsOnceAfterPassingThePeriod) {
  TimeLoop loop(1);
  EXPECT_NEAR(loop.Update(0.4f), 0.4f, 1e-6f);
  EXPECT_NEAR(loop.Update(0.4f), 0.8f, 1e-6f);
  EXPECT_NEAR(loop.Update(0.4f), 0.2f, 1e-6f);
  TimeLoop exact(1);
  exact.elapsedTime = 0.5f;
  EXPECT_EQ(exact.Update(0.5f), 1.0f);  // the period itself is not wrapped
  TimeLoop big(1);
  EXPECT_NEAR(big.Update(2.5f), 1.5f, 1e-6f);  // one wrap per call
  loop.Reset();
  EXPECT_EQ(loop.elapsedTime, 0);
}

TEST(TimeLoopTest, ZeroPeriodNeverWrapsBack) {
  // With a period of 0 the wrap subtracts nothing, so the phase just grows.
  TimeLoop loop;
  loop.Update(0.3f);
  EXPECT_NEAR(loop.Update(0.3f), 0.6f, 1e-6f);
}
