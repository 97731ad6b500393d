/*
 * Checks the seeded random streams and the calendar type with its settable clock. The random tests
 * compare sequences with each other rather than with fixed numbers, so they hold for whatever
 * algorithm makes them. They reseed the static stream before each part that depends on its
 * position. The clock is global as well: the last test freezes it, installs a local offset and
 * gives it back with UseSystem.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/math/Random.h"

using namespace engine;

TEST(RandomTest, SeedRepeatsTheSequenceAndRangesKeepTheirEnds) {
  Random::InitState(42);
  std::vector<uint32_t> a;
  for (int i = 0; i < 5; ++i) a.push_back(Random::NextUInt());
  Random::InitState(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::NextUInt(), a[i]);

  bool sawLow = false, sawHigh = false;
  // With 20000 draws from three values, the chance that 0 or 2 never comes up is about
  // (2/3)^20000, so the check on both ends does not fail by bad luck.
  for (int i = 0; i < 20000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    sawHigh |= v == 2;
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_FLOAT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

// A generator of its own repeats its sequence for its seed and leaves the
// run's stream alone; one made from the run follows the run's seed.
TEST(RandomTest, AGeneratorOfItsOwnRepeatsForItsSeedAndOneFromTheRunFollowsTheRunsSeed) {
  Random::InitState(7);
  uint32_t runFirst = Random::NextUInt();
  // Puts the stream back to just before runFirst. The draw after the loop gives runFirst again
  // only if none of the three generators took a number from it.
  Random::InitState(7);
  RandomSource a(99), b(99), c(100);
  std::vector<uint32_t> sa, sc;
  for (int i = 0; i < 8; ++i) {
    sa.push_back(a.NextUInt());
    EXPECT_EQ(b.NextUInt(), sa.back());
    sc.push_back(c.NextUInt());
  }
  EXPECT_NE(sa, sc);
  EXPECT_EQ(Random::NextUInt(), runFirst) << "the run's stream is untouched";
  Random::InitState(7);
  RandomSource r1 = RandomSource::FromRun();
  Random::InitState(7);
  RandomSource r2 = RandomSource::FromRun();
  for (int i = 0; i < 8; ++i) {
    int v = r1.Range(0, 10);
    EXPECT_EQ(r2.Range(0, 10), v);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 10);
  }
  EXPECT_EQ(a.Range(3, 3), 3);
}

TEST(DateTimeTest, CalendarFieldsAndArithmetic) {
  DateTime d(2024, 2, 29, 13, 45, 30, 250);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 13);
  EXPECT_EQ(d.Minute(), 45);
  EXPECT_EQ(d.Second(), 30);
  EXPECT_EQ(d.Millisecond(), 250);
  EXPECT_EQ(d.dayOfWeek(), DayOfWeek::Thursday);
  // 31 days of January plus 29 of February.
  EXPECT_EQ(d.DayOfYear(), 60);
  EXPECT_EQ(DateTime(1, 1, 1).ticks, 0);
  EXPECT_EQ(DateTime(1970, 1, 1).ticks, 621355968000000000LL);  // ticks of the Unix epoch
  // 2025 has no 29 February, so the day falls back to the 28th.
  DateTime next = d.AddYears(1);
  EXPECT_EQ(next.Month(), 2);
  EXPECT_EQ(next.Day(), 28);
  EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 28)).TotalDays(), 2.0);
  TimeSpan s(1, 2, 3, 4);
  EXPECT_EQ(s.Days(), 1);
  EXPECT_EQ(s.Hours(), 2);
  EXPECT_EQ(s.Minutes(), 3);
  EXPECT_EQ(s.Seconds(), 4);
}

TEST(DateTimeTest, ClockCanBeFrozenMovedAndGivenALocalOffset) {
  Clock::SetUtcNow(DateTime(2025, 3, 30, 0, 30, 0, 0, DateTimeKind::Utc));
  // A zone that moves from +1 h to +2 h at 01:00 UTC, as central Europe does.
  Clock::SetLocalOffset([](const DateTime& utc) {
    return utc < DateTime(2025, 3, 30, 1, 0, 0) ? TimeSpan(1, 0, 0) : TimeSpan(2, 0, 0);
  });
  EXPECT_EQ(DateTime::Now().Hour(), 1);
  Clock::Advance(TimeSpan(1, 0, 0));
  EXPECT_EQ(DateTime::UtcNow().Hour(), 1);
  // UTC is now 01:30, past the switch, so the offset is two hours and local time 03:30: one hour
  // passed, but the local hour moved by two.
  EXPECT_EQ(DateTime::Now().Hour(), 3);
  EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
  Clock::UseSystem();
  EXPECT_GT(DateTime::UtcNow().Year(), 2000);
}
