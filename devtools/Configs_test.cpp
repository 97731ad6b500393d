/*
 * Checks the defaults, stored keys, flushing, star list and time rules of Configs against a
 * controlled clock. The fixture resets the static fields that the tests depend on, since they
 * outlive a test, while the tests move the clock forward themselves. Expected values are mostly
 * literal, so a changed key, default or limit shows up here.
 */
#include "devtools/Configs.h"

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/testing/EngineTest.h"

using engine::PlayerPrefs;

namespace {

// Starts each test at noon on 20 December 2026 with level 1, an empty piggy bank and no stars in
// memory.
class ConfigsTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Configs::currLevel = 1;
    Configs::currPiggyBankCoin = 0;
    Configs::currDic_LevelStars.clear();
    engine::Clock::SetUtcNow(engine::DateTime(2026, 12, 20, 12, 0, 0));
    // A zero offset makes the local date equal the UTC date, so day numbers don't depend on the
    // machine's time zone.
    engine::Clock::SetLocalOffset([](const engine::DateTime&) { return engine::TimeSpan(0); });
  }
  void TearDown() override {
    // The clock is shared by the whole process, so the fixed time must not reach later tests.
    engine::Clock::UseSystem();
    EngineTest::TearDown();
  }
};

}  // namespace

TEST_F(ConfigsTest, AFreshStoreGivesTheReadDefaults) {
  EXPECT_EQ(Configs::GetCoin(), 100);
  EXPECT_TRUE(Configs::GetSound());
  EXPECT_TRUE(Configs::GetMusic());
  EXPECT_TRUE(Configs::GetTut_2_Finished());
  EXPECT_FALSE(Configs::GetTut_1_Finished());
  EXPECT_FALSE(Configs::GetTut_3_Finished());
  EXPECT_FALSE(Configs::GetTut_4_Finished());
  EXPECT_FALSE(Configs::GetTut_Finished(Configs::TUT::TUT_TOUCHSPIN_LEVEL5));
  EXPECT_EQ(Configs::GetDaily_VideoCoin_Count(), 10);
  // No spin is stored, so the last one reads as second 0, years before the fixture's clock.
  EXPECT_TRUE(Configs::CheckSpinAvaiable());
  EXPECT_EQ(Configs::GetCount_ItemHelp(Configs::ITEMHELP_TYPE::UNDO), 3);
  EXPECT_EQ(Configs::GetCount_ItemHelp(Configs::ITEMHELP_TYPE::SHUFFLE), 4);
  EXPECT_FALSE(Configs::GetRemoveAd());
  EXPECT_EQ(Configs::GetCurrLevel(), 1);
}

TEST_F(ConfigsTest, WritesAreStoredAndFlushed) {
  int saves = PlayerPrefs::saveCount();
  // SetCoin is never given -1 here, so a changed value proves that the event fired.
  int seen = -1;
  int handle = Configs::OnChangeCoin.Add([&](int coins) { seen = coins; });
  Configs::SetCoin(250);
  // The event is static and the handler captures a local by reference, so it has to go before the
  // test returns.
  Configs::OnChangeCoin.Remove(handle);
  EXPECT_EQ(seen, 250);
  EXPECT_EQ(Configs::currCoin, 250);
  Configs::SetSound(false);
  Configs::SetChestCountStar(20);
  Configs::SetCurrLevel(1);  // not above the current level: nothing changes
  EXPECT_FALSE(PlayerPrefs::HasKey("CURR_LEVEL"));
  Configs::SetCurrLevel(4);
  Configs::SetTut_Finished(Configs::TUT::TUT_TOUCHSPIN_LEVEL5);
  Configs::SetCount_ItemHelp(Configs::ITEMHELP_TYPE::SUGGEST, 9);
  // One save each for coin, sound, chest, level 4, tutorial and item count; the refused level 1
  // adds none.
  EXPECT_EQ(PlayerPrefs::saveCount() - saves, 6);

  PlayerPrefs::Close();  // read back from the file
  EXPECT_EQ(Configs::GetCoin(), 250);
  EXPECT_FALSE(Configs::GetSound());
  // 20 was passed in and cut to CHEST_STAR_MAX.
  EXPECT_EQ(Configs::GetChestCountStar(), 15);
  EXPECT_EQ(Configs::GetCurrLevel(), 4);
  // Reading the raw keys pins the names under which existing progress is stored.
  EXPECT_EQ(PlayerPrefs::GetInt("TUT_TOUCHSPIN_LEVEL5"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("SUGGEST"), 9);
}

TEST_F(ConfigsTest, LevelStarsKeepTheBestAndSkipBadEntries) {
  Configs::SetLevelStar(3, 2);
  Configs::SetLevelStar(3, 1);
  Configs::SetLevelStar(7, 3);
  EXPECT_EQ(Configs::LevelStar(3), 2);
  // The later 1 star for level 3 did not replace the 2.
  EXPECT_EQ(PlayerPrefs::GetString("levelStar"), R"(["3_2","7_3"])");
  Configs::GetLevelStar();
  EXPECT_EQ(Configs::currDic_LevelStars, (std::map<int, int>{{3, 2}, {7, 3}}));
  EXPECT_EQ(Configs::GetCountStars(), 5);
  EXPECT_EQ(Configs::LevelStar(4), 0);

  // Six entries fail: "oops" and the number 7 have no underscore, "2_" and "_4" lack a half, "5_x"
  // has no number of stars, and "6_1_2" leaves "_2" unread after the first cut.
  PlayerPrefs::SetString("levelStar", R"(["1_3","oops","2_","_4","5_x","6_1_2",7,"8_2"])");
  Configs::GetLevelStar();
  EXPECT_EQ(Configs::currDic_LevelStars, (std::map<int, int>{{1, 3}, {8, 2}}));
  EXPECT_EQ(CountLogs("skipped the level stars entry"), 6);

  PlayerPrefs::SetString("levelStar", "not json");
  Configs::GetLevelStar();
  // The stars of levels 1 and 8 from the previous read must be gone too.
  EXPECT_TRUE(Configs::currDic_LevelStars.empty());
}

TEST_F(ConfigsTest, TimesDaysAndCounters) {
  EXPECT_EQ(Configs::FormatTime(3725), "01:02:05");
  EXPECT_EQ(Configs::FormatTime(0), "00:00:00");
  // 20 December is day 354 of 2026, so 2026 * 10000 + 354.
  EXPECT_EQ(Configs::GetCurrDayTime(), 20260354);
  EXPECT_EQ(Configs::GetTimeStamp(), (engine::DateTime(2026, 12, 20, 12, 0, 0) - engine::DateTime(2020, 1, 1)).ticks /
                                         engine::TimeSpan::TicksPerSecond);

  Configs::SetSpin_LastTime();
  EXPECT_FALSE(Configs::CheckSpinAvaiable());
  // Exactly TIME_SPIN seconds later the two sides of the check are equal, which isn't enough; the
  // next second tips it.
  engine::Clock::Advance(engine::TimeSpan::FromSeconds(86400));
  EXPECT_FALSE(Configs::CheckSpinAvaiable()) << "a spin waits more than a whole day";
  engine::Clock::Advance(engine::TimeSpan::FromSeconds(1));
  EXPECT_TRUE(Configs::CheckSpinAvaiable());

  EXPECT_TRUE(Configs::CheckDaily_FreeCoin());
  Configs::SetDaily_FreeCoin();
  EXPECT_FALSE(Configs::CheckDaily_FreeCoin());
  engine::Clock::Advance(engine::TimeSpan::FromDays(1));
  EXPECT_TRUE(Configs::CheckDaily_FreeCoin());

  Configs::SetDaily_VideoCoin_Count(1);
  Configs::SetDaily_VideoCoin_AddCount();
  // The first call takes 1 to 0 and the second must not go below it.
  Configs::SetDaily_VideoCoin_AddCount();
  EXPECT_EQ(Configs::GetDaily_VideoCoin_Count(), 0);

  Configs::currPiggyBankCoin = 1998;
  int changes = 0;
  int handle = Configs::OnChange_PiggyBank_Coin.Add([&] { ++changes; });
  for (int i = 0; i < 3; ++i) Configs::AddPiggyBank_Coin();
  Configs::OnChange_PiggyBank_Coin.Remove(handle);
  EXPECT_EQ(Configs::GetPiggyBank(), 2003);
  // Only the first deposit, 1998 to 2003, is made; the other two find the bank over its limit and
  // raise no event.
  EXPECT_EQ(changes, 1);

  EXPECT_EQ(Configs::ConvertItemHelpTypeToShopItem(Configs::ITEMHELP_TYPE::UNDO), Configs::SHOPITEM::UNDO);
  EXPECT_EQ(Configs::ConvertItemHelpTypeToShopItem(Configs::ITEMHELP_TYPE::SUGGEST), Configs::SHOPITEM::SUGGEST);
  EXPECT_EQ(Configs::ConvertItemHelpTypeToShopItem(Configs::ITEMHELP_TYPE::SHUFFLE), Configs::SHOPITEM::SHUFFLE);
}
