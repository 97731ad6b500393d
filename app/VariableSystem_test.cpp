/*
 * Checks the defaults of a fresh store, then tells flags from volumes by counting saves, and
 * closes the store so that the later reads come from the file.
 */
#include "app/VariableSystem.h"

#include <gtest/gtest.h>

#include "engine/io/PlayerPrefs.h"
#include "engine/testing/EngineTest.h"

class VariableSystemTest : public engine::EngineTest {};

TEST_F(VariableSystemTest, FreshDeviceHasFullVolumesAndNoFlags) {
  EXPECT_EQ(VariableSystem::volumeMusic(), 1.0f);
  EXPECT_EQ(VariableSystem::volumeSFX(), 1.0f);
  EXPECT_FALSE(VariableSystem::isFirstInstall());
  EXPECT_FALSE(VariableSystem::isFirstlLobby());
  EXPECT_FALSE(VariableSystem::isFirstLoading());
  EXPECT_FALSE(VariableSystem::isFirstRace());
  EXPECT_FALSE(VariableSystem::isPopupOld());
}

TEST_F(VariableSystemTest, OneTimeFlagsReachTheFileAtOnceVolumesWait) {
  // Joins a key with its setter and getter as plain function pointers, so that one loop can cover
  // the flags.
  struct Flag {
    const char* key;
    void (*set)(bool);
    bool (*get)();
  };
  const Flag flags[] = {{"isFirstInstall", VariableSystem::set_isFirstInstall, VariableSystem::isFirstInstall},
                        {"isFirstLobby", VariableSystem::set_isFirstlLobby, VariableSystem::isFirstlLobby},
                        {"isFirstLoading", VariableSystem::set_isFirstLoading, VariableSystem::isFirstLoading},
                        {"isFirstRace", VariableSystem::set_isFirstRace, VariableSystem::isFirstRace},
                        {"isPopupOld", VariableSystem::set_isPopupOld, VariableSystem::isPopupOld}};
  VariableSystem::set_volumeMusic(0.25f);
  VariableSystem::set_volumeSFX(0.5f);
  // Two volume writes leave the count at 0. This check must stand before the flags are set, since
  // their flushes save the volumes too.
  EXPECT_EQ(engine::PlayerPrefs::saveCount(), 0);
  for (const Flag& f : flags) f.set(true);
  EXPECT_EQ(engine::PlayerPrefs::saveCount(), 5);
  engine::PlayerPrefs::Close();  // what a fresh process sees
  for (const Flag& f : flags) {
    EXPECT_TRUE(f.get()) << f.key;
    // Reads past the accessors: a true flag is stored as the int 1 under its plain key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(f.key), 1) << f.key;
  }
  // The volumes were saved along with the flags' first flush.
  EXPECT_EQ(VariableSystem::volumeMusic(), 0.25f);
  EXPECT_EQ(VariableSystem::volumeSFX(), 0.5f);
}
