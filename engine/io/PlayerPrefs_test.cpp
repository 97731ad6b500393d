/*
 * Exercises the preferences store through its public calls and, where the file itself matters,
 * through raw SQLite. The usual path is set, Save, Close, then read: Close drops the loaded state,
 * so the values read afterwards must come from the file and not from memory. Two tests fork a
 * child so that a process can end abruptly while the parent stays to inspect the file. Others
 * prepare the file by SQL or plain bytes before the store is first used, because the store reads
 * it on that first use.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {
class PlayerPrefsTest : public EngineTest {
 protected:
  // Runs SQL on the preferences file as another program (or an older build) would.
  void Sql(const std::string& sql) {
    // SQLite creates a missing database file but not a missing folder, and the store may not have
    // run yet to make one.
    std::filesystem::create_directories(dataDir);
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_EQ(sqlite3_open(PlayerPrefs::filePath().c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // Runs all statements in the string in turn and stops at the first error. The message is
    // allocated by SQLite, hence sqlite3_free, which accepts null.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << sql;
    sqlite3_free(err);
    sqlite3_close(db);
  }
  // The INSERT statements in the tests name no columns, so they depend on this order: key, type,
  // ival, fval, sval. In those rows type 0 is an integer, 1 a float and 2 a text.
  static constexpr const char* kTable =
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, "
      "ival INTEGER, fval REAL, sval TEXT);";
};
}  // namespace

TEST_F(PlayerPrefsTest, TypedValuesWithDefaults) {
  PlayerPrefs::SetInt("coins", 250);
  PlayerPrefs::SetFloat("volume", 0.75f);
  PlayerPrefs::SetString("name", "rider, \"one\"\n");
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "rider, \"one\"\n");
  // The float 0.75 is not converted to an integer; a type mismatch gives the default, here -1.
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
    // _exit skips exit handlers and static destructors, so nothing gets a late chance to write
    // "unsaved", and the child does not run on into the remaining tests.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // Drops anything the parent already holds, so the reads below see what the child wrote.
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
  EXPECT_EQ(PlayerPrefs::GetString("bike"), "Falcon");
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));

  // A deletion has to reach the file as well: if Save wrote only set values, "bike" would be back
  // after Close.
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
  // Ten keys are saved as 1, then the child overwrites them with 2 and dies after the fifth row.
  // Five new rows have been written but not committed, so all ten keys must still read 1; a mix of
  // 1 and 2 would mean the save was not one transaction.
  for (int i = 0; i < 10; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    for (int i = 0; i < 10; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), 2);
    PlayerPrefs::SetRowWrittenHook([](int written) {
      // SIGKILL cannot be caught, so no handler or destructor can commit or roll back on the way
      // out.
      if (written == 5) kill(getpid(), SIGKILL);
    });
    PlayerPrefs::Save();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Had the hook not fired, the child would have exited with 0 and the test would stop here, so it
  // cannot pass without a kill inside the save.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed inside the save";
  PlayerPrefs::Close();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(PlayerPrefs::GetInt("k" + std::to_string(i)), 1) << i;
}

// "[Gam" is shorter than the prefix and "[Other] a" differs after the bracket, so exactly two keys
// match. The brackets also show that the prefix is taken as literal text, not as a GLOB pattern.
TEST_F(PlayerPrefsTest, DeletingByPrefixLeavesOtherKeys) {
  PlayerPrefs::SetInt("[Game] a", 1);
  PlayerPrefs::SetString("[Game] b.0.ID", "x");
  PlayerPrefs::SetInt("[Other] a", 2);
  PlayerPrefs::SetInt("[Gam", 3);
  // Saved before the deletion so that the rows exist in the file and the second Save has to remove
  // them there.
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::DeleteKeysWithPrefix("[Game] "), 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("[Game] a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("[Game] b.0.ID"));
  EXPECT_EQ(PlayerPrefs::GetInt("[Other] a"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("[Gam"), 3);
}

TEST_F(PlayerPrefsTest, FloatsComeBackBitForBit) {
  const uint32_t patterns[] = {
      0x7FC00000u,  // NaN
      0xFFC00123u,  // negative NaN with a payload
      0x7F800000u,  // +infinity
      0xFF800000u,  // -infinity
      0x80000000u,  // -0.0
      0x00000001u,  // the smallest subnormal
      0x7F7FFFFFu,  // the largest float
      0x3DCCCCCDu,  // 0.1
  };
  for (uint32_t p : patterns) PlayerPrefs::SetFloat(std::to_string(p), std::bit_cast<float>(p));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  // Compared as integers because a NaN is unequal to itself and -0.0 equals 0.0 as floats. The
  // default 1.0f is not among the patterns, so a lost key fails too.
  for (uint32_t p : patterns) EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat(std::to_string(p), 1.0f)), p) << std::hex << p;
}

// Rows as the store wrote them before it kept the float's bit pattern: the
// value in fval only, and NULL for a NaN (SQLite's form of it).
TEST_F(PlayerPrefsTest, ReadsFilesWrittenBeforeFloatPatternsWereKept) {
  Sql(std::string(kTable).append(
      "INSERT INTO prefs VALUES ('volume', 1, NULL, 0.75, NULL), ('lost', 1, NULL, NULL, NULL), "
      "('coins', 0, 250, NULL, NULL), ('name', 2, NULL, NULL, 'rider'), ('empty', 2, NULL, NULL, '');"));
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("lost")));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "rider");
  // An empty text is a value of its own, unlike the NULL text that the next test expects to be
  // skipped.
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_TRUE(logs.empty());
}

TEST_F(PlayerPrefsTest, RowsThatCannotBeReadAreSkippedInOneLogLineAndTheRestKept) {
  // Eleven rows go in and two are readable, which leaves the nine in the log line. Among them,
  // 1099511627776 is 2^40 and does not fit an int, -5 is no 32-bit pattern, and 1e300 is beyond
  // the largest float. Text such as 'abc' stays text in an INTEGER column because SQLite cannot
  // convert it.
  Sql(std::string(kTable).append(
      "INSERT INTO prefs VALUES (NULL, 0, 5, NULL, NULL);"        // a NULL key: SQLite lets it in
      "INSERT INTO prefs VALUES ('good', 0, 1, NULL, NULL);"
      "INSERT INTO prefs VALUES ('type9', 9, 1, NULL, NULL);"
      "INSERT INTO prefs VALUES ('typeText', 'int', 1, NULL, NULL);"
      "INSERT INTO prefs VALUES ('intText', 0, 'abc', NULL, NULL);"
      "INSERT INTO prefs VALUES ('intHuge', 0, 1099511627776, NULL, NULL);"
      "INSERT INTO prefs VALUES ('textNull', 2, NULL, NULL, NULL);"
      "INSERT INTO prefs VALUES ('floatText', 1, NULL, 'x', NULL);"
      "INSERT INTO prefs VALUES ('floatBits', 1, -5, NULL, NULL);"
      "INSERT INTO prefs VALUES ('floatHuge', 1, NULL, 1e300, NULL);"
      "INSERT INTO prefs VALUES (X'6b6579', 2, NULL, NULL, 'blob key');"));
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
  // A key stored as a blob is still usable: its bytes are taken as the key's text.
  EXPECT_EQ(PlayerPrefs::GetString("key"), "blob key");
  for (const char* key : {"type9", "typeText", "intText", "intHuge", "textNull", "floatText", "floatBits", "floatHuge"})
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].second, "preferences: " + PlayerPrefs::filePath() +
                                ": skipped 9 rows that cannot be read (first: row 1: no key)");
  // Saving still works and the next start reads what was saved.
  PlayerPrefs::SetInt("after", 2);
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
}

TEST_F(PlayerPrefsTest, AFileThatIsNoDatabaseKeepsValuesInMemory) {
  std::filesystem::create_directories(dataDir);
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // store opens it. They lack the header that a SQLite file starts with.
  std::ofstream(PlayerPrefs::filePath(), std::ios::binary) << std::string(4096, '\x5a');
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 3), 3);
  PlayerPrefs::SetInt("coins", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(HasLog(LogType::Error, "preferences: "));
}

TEST_F(PlayerPrefsTest, OnlyValuesThatChangedAreWrittenBySave) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetFloat("f", 0.0f);
  PlayerPrefs::SetString("s", "x");
  ASSERT_TRUE(PlayerPrefs::Save());
  int rows = 0;
  PlayerPrefs::SetRowWrittenHook([&rows](int) { ++rows; });
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetFloat("f", 0.0f);
  PlayerPrefs::SetString("s", "x");
  int saves = PlayerPrefs::saveCount();
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(PlayerPrefs::saveCount(), saves) << "nothing to write, no transaction";
  // A comparison with == would call this unchanged and leave the old bits in the file.
  PlayerPrefs::SetFloat("f", -0.0f);  // the same number, other bits
  PlayerPrefs::SetInt("a", 2);
  PlayerPrefs::SetString("a2", "new");
  EXPECT_TRUE(PlayerPrefs::Save());
  // The rows are "f", "a" and the new "a2"; "s" was set to the value it already had.
  EXPECT_EQ(rows, 3);
  PlayerPrefs::Close();
  EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("f", 1.0f)));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PlayerPrefsTest, AfterACleanQuitTheFileAloneHoldsTheSavedValues) {
  PlayerPrefs::SetInt("coins", 4711);
  PlayerPrefs::SetString("name", "rider");
  ASSERT_TRUE(PlayerPrefs::Save());
  Engine::Shutdown();
  std::error_code ec;
  // The log may be gone, which sets ec, or be left empty; both mean its content is in the main
  // file.
  auto wal = std::filesystem::file_size(PlayerPrefs::filePath() + "-wal", ec);
  EXPECT_TRUE(ec || wal == 0) << "nothing is left only in the write-ahead log";
  // The file copied alone, as a backup or a move to another machine takes it.
  std::string copy = TempDir("copy") + "/prefs.sqlite";
  std::filesystem::copy_file(PlayerPrefs::filePath(), copy);
  sqlite3* db = nullptr;
  // Read-only, so a missing copy is an error; plain sqlite3_open would create an empty database
  // instead.
  ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ival FROM prefs WHERE key = 'coins'", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 4711);
  // Must come before the close, which SQLite refuses while a statement is still open.
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4711) << "read again on the next use";
}
