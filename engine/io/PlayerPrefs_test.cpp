#include <gtest/gtest.h>
#include <signal.h>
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

TEST_F(PlayerPrefsTest, AKillInTheMiddleOfASaveKeepsTheLastWholeSave) {
  for (int i = 0; i < 10; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    for (int i = 0; i < 10; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), 2);
    PlayerPrefs::SetRowWrittenHook([](int written) {
      if (written == 5) kill(getpid(), SIGKILL);
    });
    PlayerPrefs::Save();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed inside the save";
  PlayerPrefs::Close();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(PlayerPrefs::GetInt("k" + std::to_string(i)), 1) << i;
}

TEST_F(PlayerPrefsTest, DeletingByPrefixLeavesOtherKeys) {
  PlayerPrefs::SetInt("[Game] a", 1);
  PlayerPrefs::SetString("[Game] b.0.ID", "x");
  PlayerPrefs::SetInt("[Other] a", 2);
  PlayerPrefs::SetInt("[Gam", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::DeleteKeysWithPrefix("[Game] "), 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("[Game] a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("[Game] b.0.ID"));
  EXPECT_EQ(PlayerPrefs::GetInt("[Other] a"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("[Gam"), 3);
}
