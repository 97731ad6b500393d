#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/PlayerPrefs.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {
class PlayerPrefsTest : public EngineTest {};
}  // namespace

TEST_F(PlayerPrefsTest, TypedValuesWithDefaults) {
  PlayerPrefs::SetInt("coins", 250);
  PlayerPrefs::SetFloat("volume", 0.75f);
  PlayerPrefs::SetString("name", "rider, \"one\"\n");
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "rider, \"one\"\n");
  EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);  // stored as another type
  EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
  EXPECT_TRUE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::DeleteKey("coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(PlayerPrefsTest, OnlySavedValuesSurviveAProcessRestart) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetString("bike", "Falcon");
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("unsaved", 1);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
  EXPECT_EQ(PlayerPrefs::GetString("bike"), "Falcon");
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));

  PlayerPrefs::DeleteKey("bike");
  PlayerPrefs::SetInt("level", 8);
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("bike"));
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}
