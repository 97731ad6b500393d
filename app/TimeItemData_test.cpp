/*
 * Drives the counter with a clock that the tests set by hand, so periods and dates pass without
 * real waiting. Helmets builds an initialized item; tests that alter its period or quota
 * initialize it again, because those values are copied at that moment.
 */
#include "app/TimeItemData.h"

#include <gtest/gtest.h>

#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/testing/EngineTest.h"

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

class TimeItemDataTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // With no offset the local date equals the universal one, so the daily quota changes at
    // midnight UTC.
    Clock::SetLocalOffset([](const DateTime&) { return TimeSpan(0); });
    Clock::SetUtcNow(DateTime(2024, 5, 10, 12, 0, 0, 0, DateTimeKind::Utc));
  }
  // Play helmets: 5 at most from time, one per 300 s.
  TimeItemData Helmets(int value) {
    TimeItemData item;
    item.key = "helmet";
    item.default_ = value;
    item.chargeTime = 300;
    item.maxCharge = 5;
    item.Initialize();
    return item;
  }
};

TEST_F(TimeItemDataTest, ChargesAcrossTimeAndStopsAtTheCeiling) {
  TimeItemData item = Helmets(1);
  EXPECT_TRUE(item.UpdateCharge());  // starts a full period
  EXPECT_EQ(item.timeToCount.countTicks, 300);
  Clock::Advance(TimeSpan(0, 0, 200));
  EXPECT_TRUE(item.UpdateCharge());
  EXPECT_EQ(item.value(), 1);
  EXPECT_EQ(item.viewTime(), "01:40");
  // 1000 s hold three periods and 100 s more, which use up the 100 s left and complete a fourth. 1
  // + 4 reaches the ceiling of 5, so charging stops.
  Clock::Advance(TimeSpan(0, 0, 1000));  // 100 s left, 1000 s pass: 4 charges
  EXPECT_FALSE(item.UpdateCharge());
  EXPECT_EQ(item.value(), 5);
  EXPECT_EQ(item.timeToCount.ticks, -1);
}

TEST_F(TimeItemDataTest, LastSecondsOfAPeriod) {
  TimeItemData item = Helmets(0);
  item.UpdateCharge();
  // The time left goes from 300 to 3, then 1, then 0. Reaching exactly 0 completes the period,
  // adds one unit and starts again at 300.
  Clock::Advance(TimeSpan(0, 0, 297));
  item.UpdateCharge();
  ASSERT_EQ(item.timeToCount.countTicks, 3);
  Clock::Advance(TimeSpan(0, 0, 2));
  item.UpdateCharge();
  EXPECT_EQ(item.value(), 0);
  EXPECT_EQ(item.timeToCount.countTicks, 1);
  Clock::Advance(TimeSpan(0, 0, 1));
  item.UpdateCharge();
  EXPECT_EQ(item.value(), 1);
  EXPECT_EQ(item.timeToCount.countTicks, 300);
}

TEST_F(TimeItemDataTest, ClockGoingBackTakesNothingAway) {
  TimeItemData item = Helmets(2);
  item.UpdateCharge();
  Clock::Advance(TimeSpan(0, 0, 100));
  item.UpdateCharge();  // 200 s left
  // The 250 s are added to the 200 s left, giving 450. That is more than a period, so 300 come off
  // and the count is -1, which the item ignores.
  Clock::Advance(-TimeSpan(0, 0, 250));
  EXPECT_TRUE(item.UpdateCharge());
  EXPECT_EQ(item.value(), 2);
  EXPECT_EQ(item.timeToCount.countTicks, 150);  // 200 + 250, less one period
}

TEST_F(TimeItemDataTest, DaylightSavingChangeNeitherAddsNorRemovesCharges) {
  const DateTime change(2024, 3, 31, 1, 0, 0, 0, DateTimeKind::Utc);
  Clock::SetLocalOffset([change](const DateTime& utc) { return TimeSpan(utc < change ? 1 : 2, 0, 0); });
  // One start lies just before the change and one 59 minutes before it. With 20 s after the
  // change, 30 s and 3560 s have passed, leaving 3570 s and 40 s of the hour.
  for (TimeSpan before : {TimeSpan(0, 0, 10), TimeSpan(0, 59, 0)}) {
    Clock::SetUtcNow(change - before);
    TimeItemData item = Helmets(0);
    item.chargeTime = 3600;
    // Needed again, because the countdown still holds the 300 s period that Helmets gave it.
    item.Initialize();
    item.UpdateCharge();
    Clock::Advance(before + TimeSpan(0, 0, 20));  // the local clock jumps an hour meanwhile
    EXPECT_TRUE(item.UpdateCharge());
    EXPECT_EQ(item.value(), 0);
    EXPECT_EQ(item.timeToCount.countTicks, 3600 - before.ticks / TimeSpan::TicksPerSecond - 20);
  }
}

TEST_F(TimeItemDataTest, ZeroPeriodFillsAtOnce) {
  TimeItemData item = Helmets(1);
  item.chargeTime = 0;
  item.Initialize();
  EXPECT_FALSE(item.UpdateCharge());
  EXPECT_EQ(item.value(), 5);
  EXPECT_EQ(item.timeToCount.ticks, -1);
}

TEST_F(TimeItemDataTest, AtCeilingStaysIdleAndAboveIsNotLowered) {
  TimeItemData item = Helmets(5);
  EXPECT_FALSE(item.UpdateCharge());
  EXPECT_EQ(item.timeToCount.ticks, -1);
  // No upper bound is set on this item, so the setter accepts 8 although refilling stops at 5.
  item.set_value(8);
  EXPECT_FALSE(item.UpdateCharge());
  EXPECT_EQ(item.value(), 8);
}

TEST_F(TimeItemDataTest, DailyQuotaRefillsOnANewDateEvenOnTheSameDayOfMonth) {
  TimeItemData item = Helmets(0);
  item.dayMaxTry = 3;
  item.Initialize();
  item.set_dayTry(0);
  EXPECT_FALSE(item.isDayTry());
  Clock::Advance(TimeSpan(0, 11, 0, 0));  // 23:00 the same day
  item.UpdateDayTry();
  EXPECT_EQ(item.dayTry(), 0);
  // The day number is 10 in both months; only the whole date, 20240510 against 20240610, tells
  // them apart.
  Clock::SetUtcNow(DateTime(2024, 6, 10, 9, 0, 0, 0, DateTimeKind::Utc));  // a month on, same day of month
  item.UpdateDayTry();
  EXPECT_EQ(item.dayTry(), 3);
  EXPECT_EQ(item.day, 20240610);
  item.set_dayTry(-4);
  EXPECT_EQ(item.dayTry(), 0);
}

TEST_F(TimeItemDataTest, NoQuotaNeverChangesDayTry) {
  TimeItemData item = Helmets(0);
  // Without a quota Initialize leaves -1 in the tries, and both calls return before changing or
  // saving anything.
  item.set_dayTry(4);
  item.UpdateDayTry();
  EXPECT_EQ(item.dayTry(), -1);
  EXPECT_TRUE(item.isDayTry());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameData::playerPrefsCategory() + "helmet.dayTry"));
}

TEST_F(TimeItemDataTest, ViewTimeShowsWholeHours) {
  TimeItemData item = Helmets(0);
  struct Case {
    int64_t left;
    const char* text;
  };
  // Hours are not wrapped at a day, so 90000 s read as 25 hours. 3600 is the first value that
  // shows the hour part, and 299 stays in the short form.
  for (const Case& c : {Case{3725, "01:02:05"}, Case{65, "01:05"}, Case{3600, "01:00:00"}, Case{299, "04:59"},
                        Case{90000, "25:00:00"}}) {
    item.timeToCount.countTicks = c.left;
    EXPECT_EQ(item.viewTime(), c.text) << c.left;
  }
}

TEST_F(TimeItemDataTest, ChargeStateSurvivesARestart) {
  TimeItemData item = Helmets(1);
  item.dayMaxTry = 2;
  item.Initialize();
  item.UpdateCharge();
  item.set_dayTry(1);
  Clock::Advance(TimeSpan(0, 0, 50));
  // No period has completed, so this update is not saved; the stored state is still the start of
  // the charge with 300 s left.
  item.UpdateCharge();
  engine::PlayerPrefs::Close();
  Clock::Advance(TimeSpan(0, 0, 600));  // closed for ten minutes

  TimeItemData again = Helmets(1);
  again.dayMaxTry = 2;
  // The period is not among the saved values, so it has to be set here before Load brings back the
  // countdown.
  again.Initialize();
  again.Load();
  EXPECT_EQ(again.dayTry(), 1);
  // 650 s have passed since the saved reading: two periods and 50 s. The value goes from 1 to 3,
  // with 250 s left.
  EXPECT_TRUE(again.UpdateCharge());
  EXPECT_EQ(again.value(), 3);
  EXPECT_EQ(again.timeToCount.countTicks, 250);
}
