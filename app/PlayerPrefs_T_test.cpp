/*
 * Exercises the typed preferences wrapper against the engine's own store. Many cases go round the
 * wrapper on one side, planting a raw value before a typed read or inspecting the raw value after
 * a typed write, which pins down the stored format as well as the round trip. A small enum and a
 * struct supply the names and declared fields that the templates need.
 */
#include "app/PlayerPrefs_T.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/io/PlayerPrefs.h"
#include "engine/testing/EngineTest.h"

using Quorv::PlayerPrefs_T;

namespace {
enum class Fruit { Apple, Pear };
struct Pair {
  int a = 0;
  std::string b;
  template <class F>
  static void Declare(F& f) {
    f.field("a", &Pair::a).field("b", &Pair::b);
  }
};
}  // namespace

// This specialisation has to come before the first use of SetEnumValue or GetEnumValue with Fruit,
// since those instantiate a call to members().
template <>
const std::vector<std::pair<Fruit, std::string>>& Quorv::EnumNames<Fruit>::members() {
  static const std::vector<std::pair<Fruit, std::string>> m = {{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}};
  return m;
}

class PlayerPrefsTTest : public engine::EngineTest {};

TEST_F(PlayerPrefsTTest, BoolIsTrueOnlyForOne) {
  engine::PlayerPrefs::SetInt("flag", 2);
  EXPECT_FALSE(PlayerPrefs_T::GetBool("flag"));
  EXPECT_FALSE(PlayerPrefs_T::GetBool("flag", true));
  EXPECT_TRUE(PlayerPrefs_T::GetBool("missing", true));
  PlayerPrefs_T::SetBool("flag", true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("flag"), 1);
}

TEST_F(PlayerPrefsTTest, DoubleRoundTripsBitIdentical) {
  // The values cover fractions with no exact binary form, a large exponent and the smallest
  // subnormal. Comparing bytes demands the identical double, and the default of 7 matches none of
  // them, so a failed parse cannot pass.
  for (double d : {0.1, -1.0 / 3.0, 1e300, std::numeric_limits<double>::denorm_min(), 123456789.123456789}) {
    PlayerPrefs_T::SetDouble("d", d);
    double back = PlayerPrefs_T::GetDouble("d", 7);
    EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0) << d;
  }
  engine::PlayerPrefs::SetString("d", "12abc");
  EXPECT_EQ(PlayerPrefs_T::GetDouble("d", 7), 7);
  EXPECT_EQ(PlayerPrefs_T::GetDouble("none"), 0);
}

TEST_F(PlayerPrefsTTest, DateTimeKeepsTicksAndKind) {
  // A fixed offset keeps the result independent of the machine's time zone: 01:30 universal
  // becomes 03:30 local, and the ticks must survive the shift both ways.
  engine::Clock::SetLocalOffset([](const engine::DateTime&) { return engine::TimeSpan(2, 0, 0); });
  engine::DateTime utc(2024, 3, 31, 1, 30, 0, 0, engine::DateTimeKind::Utc);
  PlayerPrefs_T::SetDateTime("t", utc);
  EXPECT_EQ(PlayerPrefs_T::GetDateTime("t").ticks, utc.ticks);
  EXPECT_EQ(PlayerPrefs_T::GetDateTime("t").kind, engine::DateTimeKind::Utc);
  engine::DateTime local = utc.ToLocalTime();
  PlayerPrefs_T::SetDateTime("t", local);
  EXPECT_EQ(PlayerPrefs_T::GetDateTime("t").ticks, local.ticks);
  EXPECT_EQ(PlayerPrefs_T::GetDateTime("missing"), PlayerPrefs_T::DEFAULT_DATE_TIME);
  engine::PlayerPrefs::SetString("t", "soon");
  EXPECT_EQ(PlayerPrefs_T::GetDateTime("t", utc), utc);
}

TEST_F(PlayerPrefsTTest, EnumByNameWithDefaultForUnknownNames) {
  PlayerPrefs_T::SetEnumValue("e", Fruit::Pear);
  EXPECT_EQ(engine::PlayerPrefs::GetString("e"), "Pear");
  EXPECT_EQ(PlayerPrefs_T::GetEnumValue("e", Fruit::Apple), Fruit::Pear);
  // An unknown name, a name differing only in case and the empty text all give the default.
  for (const char* stored : {"Plum", "pear", ""}) {
    engine::PlayerPrefs::SetString("e", stored);
    EXPECT_EQ(PlayerPrefs_T::GetEnumValue("e", Fruit::Apple), Fruit::Apple) << stored;
  }
}

TEST_F(PlayerPrefsTTest, ObjectsAsJsonAndNullAsEmpty) {
  Pair p{3, "x"};
  PlayerPrefs_T::SetObjectValue("o", &p);
  auto back = PlayerPrefs_T::GetObjectValue<Pair>("o");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->a, 3);
  EXPECT_EQ(back->b, "x");
  PlayerPrefs_T::SetObjectValue<Pair>("o", nullptr);
  // The "?" default tells a stored empty text from a missing key.
  EXPECT_EQ(engine::PlayerPrefs::GetString("o", "?"), "");
  EXPECT_FALSE(PlayerPrefs_T::GetObjectValue<Pair>("o").has_value());
}

TEST_F(PlayerPrefsTTest, SaveImmediatelyFlushesOnlyWhenAsked) {
  // Counts are compared with this starting value, so earlier saves do not matter.
  int before = engine::PlayerPrefs::saveCount();
  PlayerPrefs_T::SetInt("a", 1, false);
  EXPECT_EQ(engine::PlayerPrefs::saveCount(), before);
  PlayerPrefs_T::SetInt("a", 2, true);
  EXPECT_EQ(engine::PlayerPrefs::saveCount(), before + 1);
  PlayerPrefs_T::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs_T::HasKey("a"));
  // One save comes from the flagged SetInt and one from DeleteKey, which saves unasked.
  EXPECT_EQ(engine::PlayerPrefs::saveCount(), before + 2);
}
