/*
 * Tests the guarded store from both sides: values go in through PlayerPrefsTool, and the rows they
 * leave are inspected through engine::PlayerPrefs, where the "[P] " category is part of the key.
 * Writes on the raw side play the part of changes made outside the game. saveCount and the row
 * hook show what is flushed, CountLogs shows what is reported, and closing the store makes later
 * reads depend on what was saved. The exact digests hold only with the shipped salts.
 */
#include "app/PlayerPrefsTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "app/PlayerPrefs_T.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/testing/EngineTest.h"

using engine::PlayerPrefs;

class PlayerPrefsToolTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set after the base set-up, because an engine reset clears the category.
    PlayerPrefsTool::category = "[P] ";
  }
};

// The shipped salts must never change: every saved game depends on them.
TEST_F(PlayerPrefsToolTest, DigestOfEachTypeTagMatchesKnownMd5) {
  struct Case {
    const char* tag;
    int index;
    const char* text;
    const char* md5;
  };
  // The rows together cover the three type tags and all five salt indexes. The fourth is the text
  // of a long, which is checked under "string".
  for (const Case& c : {Case{"int", 0, "5", "d63f2c75357e4b69616eecbd9465dbaf"},
                        Case{"float", 1, "6000", "bae4b76cf9a32317dca93324a592b7f9"},
                        Case{"string", 2, "hello", "beaff346bfe173dca4cd266b60f7781f"},
                        Case{"string", 3, "9000000000", "c763965503996ef604c7961d5d38bb0d"},
                        Case{"int", 4, "1", "a68f98dec320eed1eaca6c544b48bcfa"}})
    EXPECT_EQ(PlayerPrefsTool::GetEncryptionA(c.tag, c.index, c.text), c.md5) << c.tag << c.index;
  EXPECT_EQ(PlayerPrefsTool::FloatValueText(6.0f), "6000");
  // 0.0015 gives 1.5 and 0.0019 gives 1.9 thousandths; both round down to "1".
  EXPECT_EQ(PlayerPrefsTool::FloatValueText(0.0015f), PlayerPrefsTool::FloatValueText(0.0019f));
  // Rounding goes down, not toward zero: -0.1 thousandths becomes -1.
  EXPECT_EQ(PlayerPrefsTool::FloatValueText(-0.0001f), "-1");
}

TEST_F(PlayerPrefsToolTest, WritesThreeEntriesAndRotatesTheSalt) {
  PlayerPrefsTool::SetInt("k", 5);
  EXPECT_EQ(PlayerPrefs::GetInt("[P] k"), 5);
  // The same digest as the first row of the table above: tag "int", salt 0, text "5".
  EXPECT_EQ(PlayerPrefs::GetString("[P] k_A"), "d63f2c75357e4b69616eecbd9465dbaf");
  EXPECT_EQ(PlayerPrefs::GetInt("[P] k_B", -1), 0);
  EXPECT_EQ(PlayerPrefsTool::GetInt("k", 0), 5);
  for (int i = 1; i <= 5; ++i) PlayerPrefsTool::SetInt("n" + std::to_string(i), i);
  // The write of "k" took salt 0, so n1 to n4 get 1 to 4 and n5 wraps round to 0. The read in
  // between uses up no salt.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(PlayerPrefs::GetInt("[P] n" + std::to_string(i) + "_B", -1), i % 5);
}

TEST_F(PlayerPrefsToolTest, EveryTypeRoundTrips) {
  PlayerPrefsTool::Set("b", true);
  PlayerPrefsTool::Set("f", 2.5f);
  // Needs the const char* overload of Set: without it a literal would convert to bool before
  // std::string.
  PlayerPrefsTool::Set("s", "text");
  PlayerPrefsTool::Set("l", int64_t{9000000000});
  PlayerPrefsTool::Set("d", 12.25L);
  PlayerPrefsTool::Set("a", std::vector<bool>{true, false, true});
  EXPECT_TRUE(PlayerPrefsTool::GetBool("b", false));
  EXPECT_EQ(PlayerPrefsTool::GetFloat("f", 0), 2.5f);
  EXPECT_EQ(PlayerPrefsTool::GetString("s", ""), "text");
  EXPECT_EQ(PlayerPrefsTool::GetLong("l", 0), 9000000000);
  EXPECT_EQ(PlayerPrefs::GetString("[P] l"), "9000000000");
  EXPECT_EQ(PlayerPrefsTool::GetDecimal("d", 0), 12.25L);
  // Two slots more than were stored, so the last two must take the default of true.
  std::vector<bool> bools(5, false);
  PlayerPrefsTool::GetBools("a", bools, true);
  EXPECT_EQ(bools, (std::vector<bool>{true, false, true, true, true}));
}

// With neither a value nor a digest present, a failed check is the normal state of a new install
// and must not be logged.
TEST_F(PlayerPrefsToolTest, FreshDeviceReadsDefaultsSilently) {
  EXPECT_EQ(PlayerPrefsTool::GetInt("x", 7), 7);
  EXPECT_EQ(PlayerPrefsTool::GetString("x", "d"), "d");
  EXPECT_EQ(PlayerPrefsTool::GetLong("x", -3), -3);
  EXPECT_EQ(PlayerPrefsTool::GetFloat("x", 1.5f), 1.5f);
  EXPECT_EQ(CountLogs("fails its check"), 0);
}

TEST_F(PlayerPrefsToolTest, EditedValueDigestOrIndexReadsAsDefaultAndIsLoggedOnce) {
  struct Edit {
    const char* what;
    void (*apply)();
  };
  // Each edit breaks the match in its own way: a value the digest does not fit, a wrong digest, an
  // index outside 0 to 4, and no digest at all.
  const Edit edits[] = {
      {"value", [] { PlayerPrefs::SetInt("[P] coin", 999999); }},
      {"digest", [] { PlayerPrefs::SetString("[P] coin_A", "00000000000000000000000000000000"); }},
      {"index", [] { PlayerPrefs::SetInt("[P] coin_B", 7); }},
      {"digest gone", [] { PlayerPrefs::DeleteKey("[P] coin_A"); }},
  };
  for (const Edit& e : edits) {
    // The reset forgets which keys were reported, so each edit can log again. It also clears the
    // category, which is why that is set once more below.
    engine::ResetEngine();
    logs.clear();
    PlayerPrefsTool::category = "[P] ";
    PlayerPrefsTool::SetInt("coin", 120);
    // Shows that the value was readable before the edit, so the default read afterwards is the
    // edit's doing.
    ASSERT_EQ(PlayerPrefsTool::GetInt("coin", 0), 120);
    e.apply();
    EXPECT_EQ(PlayerPrefsTool::GetInt("coin", 10), 10) << e.what;
    // The second read must give the default again but add no second log line.
    EXPECT_EQ(PlayerPrefsTool::GetInt("coin", 10), 10) << e.what;
    EXPECT_EQ(CountLogs("\"[P] coin\" fails its check"), 1) << e.what;
  }
}

TEST_F(PlayerPrefsToolTest, LongThatDoesNotParseGivesDefault) {
  // SetString stores matching check entries, so only the number parsing can fail here.
  PlayerPrefsTool::SetString("l", "12x");
  EXPECT_EQ(PlayerPrefsTool::GetLong("l", 4), 4);
}

TEST_F(PlayerPrefsToolTest, EncryptionLockSkipsCheckEntriesBothWays) {
  ++PlayerPrefsTool::encryptionLock;
  PlayerPrefsTool::SetInt("k", 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("[P] k_A"));
  EXPECT_FALSE(PlayerPrefs::HasKey("[P] k_B"));
  // A raw write has no digest, yet it is accepted while the lock is held.
  PlayerPrefs::SetInt("[P] k", 6);
  EXPECT_EQ(PlayerPrefsTool::GetInt("k", 0), 6);
  EXPECT_EQ(PlayerPrefsTool::GetInt("missing", 3), 3);
  --PlayerPrefsTool::encryptionLock;
  // Written unguarded, read guarded: the default.
  EXPECT_EQ(PlayerPrefsTool::GetInt("k", 0), 0);
}

TEST_F(PlayerPrefsToolTest, NestedTransactionsFlushOnceAtTheOutermostTrue) {
  struct Case {
    bool inner, outer;
    int flushes;
  };
  // The middle case shows that an inner true does not count once the outermost function returns
  // false.
  for (const Case& c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 1}}) {
    int before = PlayerPrefs::saveCount();
    PlayerPrefsTool::Save([&] {
      // The increment gives each round a real change, since "b" stays 1 after the first.
      PlayerPrefsTool::SetInt("a", PlayerPrefsTool::GetInt("a", 0) + 1);
      PlayerPrefsTool::Save([&] {
        PlayerPrefsTool::SetInt("b", 1);
        // A plain Save inside a transaction must not flush, nor leave a flush pending, or the
        // middle case would count 1.
        PlayerPrefsTool::Save();
        return c.inner;
      });
      EXPECT_EQ(PlayerPrefs::saveCount(), before);
      return c.outer;
    });
    EXPECT_EQ(PlayerPrefs::saveCount() - before, c.flushes) << c.inner << c.outer;
    // Each nested call must have given back its level, or later saves would stay blocked.
    EXPECT_EQ(PlayerPrefsTool::_saveLock, 0);
  }
  PlayerPrefsTool::Save();
  EXPECT_GT(PlayerPrefs::saveCount(), 0);
}

struct Part {
  int id = 0;
  std::string name;
  std::vector<int> sub;
};

TEST_F(PlayerPrefsToolTest, ListsNestAndShrinkWithoutDeleting) {
  auto writer = [](const Part& p) {
    PlayerPrefsTool::SetInt("id", p.id);
    PlayerPrefsTool::SetString("name", p.name);
    // Nesting works because SetList starts from the category it finds, here that of one part, and
    // puts it back at the end.
    PlayerPrefsTool::SetList<int>("sub", p.sub, [](const int& v) { PlayerPrefsTool::SetInt("v", v); });
  };
  auto builder = [] {
    Part p;
    p.id = PlayerPrefsTool::GetInt("id", -1);
    p.name = PlayerPrefsTool::GetString("name", "");
    PlayerPrefsTool::GetList<int>("sub", p.sub, [] { return PlayerPrefsTool::GetInt("v", -1); });
    return p;
  };
  std::vector<Part> five = {{0, "a", {1, 2}}, {1, "b", {}}, {2, "c", {3}}, {3, "d", {}}, {4, "e", {}}};
  PlayerPrefsTool::SetList<Part>("parts", five, writer);
  // The key is built up as category, "parts.", entry 0, "sub.", entry 1 and then "v", which holds
  // the second number of the first part.
  EXPECT_EQ(PlayerPrefs::GetInt("[P] parts.0.sub.1.v"), 2);
  std::vector<Part> three(five.begin(), five.begin() + 3);
  PlayerPrefsTool::SetList<Part>("parts", three, writer);
  EXPECT_EQ(PlayerPrefsTool::category, "[P] ");
  // A shorter list only lowers the count; the rows of entries 3 and 4 stay behind and are no
  // longer read.
  EXPECT_TRUE(PlayerPrefs::HasKey("[P] parts.4.name"));
  // The old element must vanish, which shows that GetList clears the vector before filling it.
  std::vector<Part> back = {{9, "old", {}}};
  PlayerPrefsTool::GetList<Part>("parts", back, builder);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].sub, (std::vector<int>{1, 2}));
  EXPECT_EQ(back[2].name, "c");
  EXPECT_EQ(back[2].sub, (std::vector<int>{3}));
  EXPECT_EQ(PlayerPrefsTool::category, "[P] ");
}

TEST_F(PlayerPrefsToolTest, DictionariesRoundTripFirstKeyWinsNullKeySkips) {
  std::map<std::string, int> m = {{"x", 1}, {"y", 2}, {"z", 3}};
  PlayerPrefsTool::SetDictionary(
      "dict", m, [](const std::string& k) { PlayerPrefsTool::SetString("k", k); },
      [](int v) { PlayerPrefsTool::SetInt("v", v); });
  // A std::map is walked in key order, so x, y and z become entries 0, 1 and 2.
  EXPECT_EQ(PlayerPrefs::GetString("[P] dict.1.Key.k"), "y");
  EXPECT_EQ(PlayerPrefs::GetInt("[P] dict.2.Value.v"), 3);
  // Entry 1 now repeats the key of entry 0; entry 2 has an empty key, read as none.
  PlayerPrefsTool::category = "[P] dict.1.Key.";
  // Written through the tool so that the new keys have matching check entries; a raw edit would be
  // rejected and read as the default.
  PlayerPrefsTool::SetString("k", "x");
  PlayerPrefsTool::category = "[P] dict.2.Key.";
  PlayerPrefsTool::SetString("k", "");
  PlayerPrefsTool::category = "[P] ";
  int valueBuilds = 0;
  std::map<std::string, int> back = {{"stale", 0}};
  PlayerPrefsTool::GetDictionary(
      "dict", back,
      []() -> std::optional<std::string> {
        std::string k = PlayerPrefsTool::GetString("k", "");
        if (k.empty()) return std::nullopt;
        return k;
      },
      [&] {
        ++valueBuilds;
        return PlayerPrefsTool::GetInt("v", -1);
      });
  EXPECT_EQ(back, (std::map<std::string, int>{{"x", 1}}));
  // Entry 1 builds its value before the repeated key is noticed and the value dropped; entry 2 is
  // skipped before its value is built.
  EXPECT_EQ(valueBuilds, 2);
  EXPECT_EQ(PlayerPrefsTool::category, "[P] ");
}

TEST_F(PlayerPrefsToolTest, DeleteKeyRemovesCheckEntries) {
  PlayerPrefsTool::SetInt("k", 1);
  EXPECT_TRUE(PlayerPrefsTool::HasKey("k"));
  PlayerPrefsTool::DeleteKey("k");
  EXPECT_FALSE(PlayerPrefs::HasKey("[P] k"));
  EXPECT_FALSE(PlayerPrefs::HasKey("[P] k_A"));
  EXPECT_FALSE(PlayerPrefs::HasKey("[P] k_B"));
}

TEST_F(PlayerPrefsToolTest, CategoryScopesPutBackTheCategoryTheyFound) {
  {
    PlayerPrefsTool::CategoryScope outer("[A] ");
    PlayerPrefsTool::SetInt("k", 1);
    {
      PlayerPrefsTool::CategoryScope inner("[B] ");
      PlayerPrefsTool::SetInt("k", 2);
    }
    EXPECT_EQ(PlayerPrefsTool::category, "[A] ");
    // Written after the inner scope has closed, so it must land under "[A] " again.
    PlayerPrefsTool::SetInt("j", 3);
  }
  EXPECT_EQ(PlayerPrefsTool::category, "[P] ");
  EXPECT_EQ(PlayerPrefs::GetInt("[A] k"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("[B] k"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("[A] j"), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("[P] k"));
}

// A purchase mark flushes as it is written; inside a purchase's transaction
// that flush waits for the transaction, so the file never holds the mark
// without the rest of the change.
TEST_F(PlayerPrefsToolTest, AFlushAskedForInsideATransactionWaitsForTheOutermost) {
  struct Case {
    bool outer;
  };
  for (Case c : {Case{true}, Case{false}}) {
    int before = PlayerPrefs::saveCount();
    PlayerPrefsTool::Save([&] {
      PlayerPrefsTool::SetInt("coin", 100);
      PlayerPrefsTool::Save([&] {
        // The last argument asks for a flush at once, which the open transaction turns into a
        // pending one.
        Quorv::PlayerPrefs_T::SetBool("isBuySucces3", true, true);
        return true;
      });
      EXPECT_EQ(PlayerPrefs::saveCount(), before) << "not flushed inside";
      PlayerPrefsTool::SetInt("suits", 2);
      return c.outer;
    });
    EXPECT_EQ(PlayerPrefs::saveCount() - before, 1) << "flushed once at the end, also when the outer returns false";
    // Closing makes the reads below show what was saved and not what was still in memory.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefsTool::GetInt("suits", 0), 2) << "the whole change reached the file";
    EXPECT_TRUE(Quorv::PlayerPrefs_T::GetBool("isBuySucces3"));
    // Empties the store and saves that, so the second round cannot pass on rows left by the first.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
  }
  int before = PlayerPrefs::saveCount();
  Quorv::PlayerPrefs_T::SetInt("indexReward2", 1, true);
  EXPECT_EQ(PlayerPrefs::saveCount() - before, 1) << "outside a transaction it flushes at once";
}

// Without the salts every guarded read gives its default; writing would store
// those defaults over the saved progress, so guarded writes are refused.
TEST_F(PlayerPrefsToolTest, WithoutTheSaltsGuardedWritesAreRefusedAndChecksOffWritesGoOn) {
  PlayerPrefsTool::SetInt("coin", 5000);
  // Saved before the reset, so that the 5000 is there to be protected afterwards.
  PlayerPrefs::Save();
  engine::ResetEngine();
  UseTestContent();  // a content folder without the salts
  PlayerPrefsTool::category = "[P] ";
  EXPECT_EQ(PlayerPrefsTool::GetInt("coin", 0), 0) << "unreadable without the salts";
  // The three calls cover overwriting a value, adding a new key and deleting; all are refused,
  // with one log line between them.
  PlayerPrefsTool::SetInt("coin", 0);
  PlayerPrefsTool::SetString("name", "x");
  PlayerPrefsTool::DeleteKey("coin");
  EXPECT_EQ(PlayerPrefs::GetInt("[P] coin"), 5000);
  EXPECT_FALSE(PlayerPrefs::HasKey("[P] name"));
  EXPECT_EQ(CountLogs("was not written"), 1) << "logged once";
  PlayerPrefsTool::encryptionLock++;
  PlayerPrefsTool::SetInt("graphics", 2);
  PlayerPrefsTool::encryptionLock--;
  EXPECT_EQ(PlayerPrefs::GetInt("[P] graphics"), 2) << "values without check entries need no salts";
}

// The database keeps a float's exact bits, so a guarded NaN or infinity still
// matches its check entry after a restart instead of reading as edited.
TEST_F(PlayerPrefsToolTest, GuardedFloatsWithoutAnOrdinaryValueSurviveARestart) {
  PlayerPrefsTool::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefsTool::SetFloat("low", -std::numeric_limits<float>::infinity());
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  // Tested with isnan because a NaN is not equal even to itself.
  EXPECT_TRUE(std::isnan(PlayerPrefsTool::GetFloat("nan", 1.0f)));
  EXPECT_EQ(PlayerPrefsTool::GetFloat("low", 1.0f), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(CountLogs("fails its check"), 0);
}

// Writing a value that is stored already, with check entries that match,
// changes nothing: no rows for the next flush and no salt used.
TEST_F(PlayerPrefsToolTest, AnUnchangedGuardedValueIsNotWrittenAgain) {
  PlayerPrefsTool::SetInt("coin", 5);
  PlayerPrefsTool::SetString("name", "Rider");
  ASSERT_TRUE(PlayerPrefs::Save());
  int index = PlayerPrefsTool::_secretKeyIndex;
  int rows = 0;
  // Installed after the first save, so the rows of the set-up are not counted.
  PlayerPrefs::SetRowWrittenHook([&rows](int) { ++rows; });
  PlayerPrefsTool::SetInt("coin", 5);
  PlayerPrefsTool::SetString("name", "Rider");
  EXPECT_EQ(PlayerPrefsTool::_secretKeyIndex, index);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(rows, 0);

  // An edited check entry is written again, so the value reads once more.
  PlayerPrefs::SetString("[P] coin_A", "0123");
  // The value is unchanged but its digest no longer matches, so the write goes ahead and uses one
  // salt, moving the index on by one.
  PlayerPrefsTool::SetInt("coin", 5);
  EXPECT_EQ(PlayerPrefsTool::GetInt("coin", 0), 5);
  EXPECT_EQ(PlayerPrefsTool::_secretKeyIndex, (index + 1) % 5);
  // Floats within the same thousandth share a digest, but their bits differ.
  PlayerPrefsTool::SetFloat("f", 0.0015f);
  // Both floats have the check text "1", so only the comparison of bits in SetFloat makes this
  // second write happen.
  PlayerPrefsTool::SetFloat("f", 0.0019f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("[P] f"), 0.0019f);
}
