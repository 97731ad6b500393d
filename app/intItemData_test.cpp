/*
 * Checks what the saved items hold in memory and what reaches the store. Reads through the guarded
 * tool need the category set first; the engine's store beneath it is asked with the category in
 * front of the key. That second route shows whether a key was written at all.
 */
#include "app/intItemData.h"

#include <gtest/gtest.h>

#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"
#include "app/stringItemData.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/testing/EngineTest.h"

class intItemDataTest : public engine::EngineTest {
 protected:
  intItemData Coin() {
    intItemData item;
    item.key = "coin";
    item.default_ = 40;
    item.max = 100;
    item.Initialize();
    return item;
  }
};

TEST_F(intItemDataTest, SetterBoundsAndRecordsTheRequestedChange) {
  struct Case {
    int set, value, different;
  };
  // From 40, 150 is capped at 100 with a change of 110, and -5 is raised to 0 with -45: the change
  // is what was asked for, not what was kept.
  for (const Case& c : {Case{150, 100, 110}, Case{-5, 0, -45}, Case{60, 60, 20}}) {
    intItemData item = Coin();
    item.set_value(c.set);
    EXPECT_EQ(item.value(), c.value) << c.set;
    EXPECT_EQ(item.different, c.different) << c.set;
    PlayerPrefsTool::category = GameData::playerPrefsCategory();
    EXPECT_EQ(PlayerPrefsTool::GetInt("coin.value", -1), c.value);
  }
}

TEST_F(intItemDataTest, EqualValueWritesNothing) {
  intItemData item = Coin();
  item.set_value(50);
  int saves = engine::PlayerPrefs::saveCount();
  item.set_value(50);
  // Still 50 - 40 from the first set: an equal value returns before the field is touched.
  EXPECT_EQ(item.different, 10);
  EXPECT_EQ(engine::PlayerPrefs::saveCount(), saves);
}

TEST_F(intItemDataTest, LoadKeepsTheCurrentValueWhenMissingOrEdited) {
  intItemData item = Coin();
  item.Load();
  EXPECT_EQ(item.value(), 40);
  item.set_value(70);
  // Written past the tool, so its check refuses the 99; the fresh item then keeps its own 40, not
  // the 70 saved before.
  engine::PlayerPrefs::SetInt(GameData::playerPrefsCategory() + "coin.value", 99);
  intItemData fresh = Coin();
  fresh.Load();
  EXPECT_EQ(fresh.value(), 40);
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "coin.value"));
}

TEST_F(intItemDataTest, StringItemSavesOnChangeOnly) {
  stringItemData item;
  item.key = "name";
  item.default_ = "rider";
  item.Initialize();
  item.set_value("rider");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameData::playerPrefsCategory() + "name.value"));
  item.set_value("ace");
  stringItemData back;
  back.key = "name";
  back.Initialize();
  back.Load();
  EXPECT_EQ(back.value(), "ace");
}

TEST_F(intItemDataTest, ItemsLeaveTheCategoryAsTheyFoundIt) {
  // Differs from the game data's category, so a scope that did not restore it would show.
  PlayerPrefsTool::category = "[Other] ";
  intItemData coin = Coin();
  coin.set_value(55);
  coin.Load();
  stringItemData name;
  name.key = "name";
  name.Initialize();
  name.set_value("ace");
  name.Load();
  EXPECT_EQ(PlayerPrefsTool::category, "[Other] ");
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::playerPrefsCategory() + "coin.value"), 55);
  EXPECT_EQ(engine::PlayerPrefs::GetString(GameData::playerPrefsCategory() + "name.value"), "ace");
}
