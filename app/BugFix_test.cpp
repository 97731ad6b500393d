/*
 * Checks the key migrations on the preference table. Most calls use the overloads with a local
 * settings object and so need no application root; the last test uses the parameterless form to
 * show what happens without one.
 */
#include "app/BugFix.h"

#include <gtest/gtest.h>

#include "app/GameSetting.h"
#include "app/ZorrelPlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/testing/EngineTest.h"

using Store = Zorrel::PlayerPrefs;

class BugFixTest : public engine::EngineTest {};

TEST_F(BugFixTest, GuestKeysLoseTheGuestPartFirstEntryWinsOnce) {
  // This entry and the next both end up as "[GameData] coin"; the guest one was stored first, so
  // its 5 is kept and the 9 is dropped.
  Store::SetInt("[Guest.GameData] coin", 5);
  Store::SetInt("[GameData] coin", 9);
  Store::SetString("[Guest.GameData] name", "g");
  Store::SetString("deviceUniqueID", "d");
  GameSetting setting;
  BugFix::_160502_ModifyDataByGuestUserNameToDataByGuestID(setting);
  EXPECT_TRUE(setting.bugFix_160502_ModifyDataByGuestUserNameToDataByGuestID);
  // Four entries went in and two of them merged, which leaves three.
  ASSERT_EQ(Store::table().size(), 3u);
  EXPECT_EQ(Store::GetInt("[GameData] coin"), 5);
  EXPECT_EQ(Store::GetString("[GameData] name", ""), "g");
  EXPECT_EQ(Store::GetString("deviceUniqueID", ""), "d");
  engine::ResetEngine();  // the migration saved the file store
  EXPECT_EQ(Store::GetInt("[GameData] coin"), 5);

  // The flag is set by now, so a guest key stored afterwards keeps its old name.
  Store::SetInt("[Guest.GameData] coin", 1);
  BugFix::_160502_ModifyDataByGuestUserNameToDataByGuestID(setting);
  EXPECT_TRUE(Store::HasKey("[Guest.GameData] coin"));
}

TEST_F(BugFixTest, UserKeysMoveToTheIdOnlyWhenSignedIn) {
  Store::SetInt("[Ann.GameData] coin", 3);
  GameSetting setting;
  // The signed-out call must change neither the flag nor the keys, or the signed-in call below
  // would have nothing left to do.
  BugFix::_160502_ModifyDataByUserNameToDataByID(setting, false, "Ann", "42");
  EXPECT_FALSE(setting.bugFix_160502_ModifyDataByUserNameToDataByID);
  EXPECT_TRUE(Store::HasKey("[Ann.GameData] coin"));
  BugFix::_160502_ModifyDataByUserNameToDataByID(setting, true, "Ann", "42");
  EXPECT_TRUE(setting.bugFix_160502_ModifyDataByUserNameToDataByID);
  EXPECT_EQ(Store::GetInt("[42.GameData] coin"), 3);
  EXPECT_FALSE(Store::HasKey("[Ann.GameData] coin"));
}

TEST_F(BugFixTest, WithoutSettingsNothingRuns) {
  Store::SetInt("[Guest.GameData] coin", 5);
  // No scene has been loaded, so there is no root to supply settings: the key stays and a warning
  // is logged.
  BugFix::_160502_ModifyDataByGuestUserNameToDataByGuestID();
  EXPECT_TRUE(Store::HasKey("[Guest.GameData] coin"));
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "BugFix"));
}
