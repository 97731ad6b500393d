/*
 * Pins the exact texts and date results of TimeManager with fixed dates and second counts, so
 * nothing here depends on the current clock. Text cases run through tables whose values sit on or
 * near the borders where the form changes. Tests that read the log or advance frames use the
 * engine fixture; the others call the static methods directly.
 */
#include "core/TimeManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/EngineTest.h"

using engine::DateTime;

namespace {
struct TextCase {
  int64_t t;
  const char* text;
};
// Runs one formatter over a table and names the failing second count, since the texts alone would
// not show which case broke.
void ExpectTexts(const std::function<std::string(int64_t)>& fn, const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) EXPECT_EQ(fn(c.t), c.text) << "t = " << c.t;
}
}  // namespace

TEST(TimeManagerTest, DurationTexts) {
  // 59 and 60, 3599 and 3600, 86399 and 86400 are the last value of one unit and the first of the
  // next.
  ExpectTexts(TimeManager::ShowTime4, {{59, "59s"}, {60, "1m"}, {3599, "59m"}, {3600, "1h"}, {86399, "23h"},
                                       {86400, "1d"}, {200000, "2d"}});
  ExpectTexts(TimeManager::ShowTime5,
              {{5, "00:05"}, {65, "01:05"}, {600, "10:00"}, {3600, "1h:00"}, {3660, "1h:01"}, {90000, "1d"}});
  // ShowTime is overloaded, so the lambda picks the form that returns a string.
  ExpectTexts([](int64_t t) { return TimeManager::ShowTime(t); },
              {{5, "00:00:05"}, {65, "00:01:05"}, {3605, "1:00:05"}, {3725, "1:02:05"}, {90000, "1 Day 1 Hour"}});
  ExpectTexts(TimeManager::ShowTime6, {{90061, "1d 1h 1m"}, {65, "00:01:05"}});
  // The last case is more than a day and still counts in hours: 24 + 1 = 25.
  ExpectTexts(TimeManager::ToDateTimeString, {{5, "5 s"}, {65, "1m:05s"}, {3725, "1h:02m:05s"}, {90061, "25h:01m:01s"}});
  ExpectTexts(TimeManager::ShowMinutesTime, {{5, "00:05"}, {59, "00:59"}, {60, "01:00"}, {125, "02:05"}});
}

TEST(TimeManagerTest, LabelFormLeavesADayOrMoreUnchanged) {
  struct Case {
    int64_t t;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{5, "5"}, {65, "1:05"}, {3605, "1:00:05"}, {86400, "before"}}) {
    // The starting text shows whether the label was written: at 86400 it must still be there.
    std::string label = "before";
    TimeManager::ShowTime(label, c.t);
    EXPECT_EQ(label, c.text) << c.t;
  }
}

TEST(TimeManagerTest, SecondsBetweenTimes) {
  DateTime a(2024, 3, 6, 10, 0, 0);
  // 1900 ms count as one second: the fraction is cut, not rounded.
  EXPECT_EQ(TimeManager::CaculateTime(a, a.AddMilliseconds(1900)), 1);
  EXPECT_EQ(TimeManager::CaculateTime(a, a.AddSeconds(90)), 90);
  EXPECT_EQ(TimeManager::CaculateTime(a.AddSeconds(90), a), 90);
  // The same pair as above, but this form keeps the sign.
  EXPECT_EQ(TimeManager::CaculateTime2(a.AddSeconds(90), a), -90);
  EXPECT_EQ(TimeManager::CaculateTime(a, a.AddDays(2)), 2 * 86400);
  EXPECT_EQ(TimeManager::CaculatePing(a, a.AddMilliseconds(2345)), 2345);
  EXPECT_EQ(TimeManager::CaculatePing(a.AddMilliseconds(250), a), -250);
  EXPECT_EQ(TimeManager::TimeLeftPassTheDay(DateTime(2024, 3, 6, 23, 59, 30)), 30);
}

TEST(TimeManagerTest, DaysAndWeeks) {
  // The pair is two minutes apart but crosses midnight; the next pair is almost a day apart and
  // does not.
  EXPECT_TRUE(TimeManager::IsPassTheDay(DateTime(2024, 3, 6, 23, 59), DateTime(2024, 3, 7, 0, 1)));
  EXPECT_FALSE(TimeManager::IsPassTheDay(DateTime(2024, 3, 6, 0, 1), DateTime(2024, 3, 6, 23, 59)));
  EXPECT_EQ(TimeManager::ParseTimeStartDay(DateTime(2024, 3, 6, 13, 5)), DateTime(2024, 3, 6));
  // 2024 is a leap year, so February ends on the 29th; the time of day is dropped.
  EXPECT_EQ(TimeManager::GetLastDayOfMonth(DateTime(2024, 2, 10, 8, 0)), DateTime(2024, 2, 29));
  EXPECT_EQ(TimeManager::EndOfDay(DateTime(2024, 3, 6, 8, 0)), DateTime(2024, 3, 6, 23, 59, 59, 999));
  DateTime sunday(2024, 3, 10, 15, 0);
  EXPECT_EQ(TimeManager::GetDayOfWeek(sunday), 7);
  EXPECT_TRUE(TimeManager::IsSunday(sunday));
  EXPECT_EQ(TimeManager::GetDayOfWeek(DateTime(2024, 3, 4)), 1);
}

// Gives the tests below the captured log and the stepped frame time.
class TimeManagerLogTest : public engine::EngineTest {};

TEST_F(TimeManagerLogTest, WeekStartsOnTheMondayBeforeEvenOnASunday) {
  EXPECT_EQ(TimeManager::ParseTimeStartWeek(DateTime(2024, 3, 6, 9, 30)), DateTime(2024, 3, 4));
  EXPECT_TRUE(HasLog(engine::LogType::Log, "time.DayOfWeek Wednesday"));
  // The 10th is a Sunday and still belongs to the week of Monday the 4th, six days earlier.
  EXPECT_EQ(TimeManager::ParseTimeStartWeek(DateTime(2024, 3, 10, 9, 30)), DateTime(2024, 3, 4));
  // A Monday at midnight is its own week start.
  EXPECT_EQ(TimeManager::ParseTimeStartWeek(DateTime(2024, 3, 4, 0, 0)), DateTime(2024, 3, 4));
}

TEST(TimeManagerTest, WeekNumberCountsFromTheFirstMonday) {
  // March 2024 begins on a Friday; its first Monday is the 4th.
  struct Case {
    DateTime date;
    int week;
  };
  // The 10th is 6 days after the first Monday and stays in week 1, the 11th is 7 days after and
  // opens week 2. The 31st is 27 days after: 27 / 7 + 1 = 4.
  for (const Case& c : std::vector<Case>{{DateTime(2024, 3, 4), 1},
                                         {DateTime(2024, 3, 10, 22, 0), 1},
                                         {DateTime(2024, 3, 11), 2},
                                         {DateTime(2024, 3, 31), 4},
                                         // Before the first Monday: counted from February's (the 5th).
                                         {DateTime(2024, 3, 2), 4}})
    EXPECT_EQ(TimeManager::GetWeekNumberOfMonth(c.date), c.week) << c.date.ToString();
}

TEST_F(TimeManagerLogTest, OptimalTextRefreshesEachSecond) {
  float remaining = 10, timer = 0;
  std::string text;
  // Half a second is below the one-second interval, so the first call counts down but leaves the
  // text empty.
  Step(1, 0.5);
  TimeManager::ShowTimeTextOptimal(remaining, timer, text);
  EXPECT_EQ(text, "");
  Step(1, 0.5);
  TimeManager::ShowTimeTextOptimal(remaining, timer, text);
  // Two half-second steps took 10 down to 9 and brought the timer to 1, which triggers the rewrite
  // and resets the timer.
  EXPECT_EQ(text, "00:00:09");
  EXPECT_EQ(timer, 0);
}
