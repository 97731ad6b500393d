#include "app/ZorrelPlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"
#include "app/intItemData.h"
#include "engine/io/Base64.h"
#include "engine/core/Engine.h"
#include "engine/testing/EngineTest.h"

using Store = Zorrel::PlayerPrefs;
namespace fs = std::filesystem;

class ZorrelPlayerPrefsTest : public engine::EngineTest {
 protected:
  // A fresh run of the game: the store starts again from its files.
  void Restart() { engine::ResetEngine(); }
  std::string Decoded(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {}), out;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    EXPECT_TRUE(engine::Base64::Decode(text, out));
    return out;
  }
};

TEST_F(ZorrelPlayerPrefsTest, FirstRunSavesOneRecord) {
  EXPECT_FALSE(Store::GetString("deviceUniqueID").has_value());
  EXPECT_FALSE(fs::exists(Store::PATH()));
  Store::SetString("deviceUniqueID", "abc");
  ASSERT_TRUE(Store::Save());
  EXPECT_EQ(Decoded(Store::PATH()), "s{ZPP.Separator}deviceUniqueID{ZPP.Separator}abc\n{ZPP.Section}\n");
  EXPECT_FALSE(fs::exists(Store::PATH() + ".tmp"));
  Restart();
  EXPECT_EQ(Store::GetString("deviceUniqueID", ""), "abc");
  EXPECT_TRUE(fs::exists(Store::BACKUP_PATH()));
}

TEST_F(ZorrelPlayerPrefsTest, EveryTypeRoundTripsInACultureFreeForm) {
  Store::SetInt("i", -12);
  Store::SetFloat("f", 0.1f);
  Store::SetString("s", "x y");
  Store::table().emplace_back("I", int64_t{9000000000});
  Store::table().emplace_back("b", true);
  ASSERT_TRUE(Store::Save());
  std::string text = Decoded(Store::PATH());
  EXPECT_NE(text.find("f{ZPP.Separator}f{ZPP.Separator}0.1\n"), std::string::npos);
  EXPECT_NE(text.find("b{ZPP.Separator}b{ZPP.Separator}True\n"), std::string::npos);
  Restart();
  EXPECT_EQ(Store::GetInt("i"), -12);
  EXPECT_EQ(Store::GetFloat("f"), 0.1f);
  EXPECT_EQ(Store::GetInt("s", 5), 5);  // a text is not an integer
  ASSERT_EQ(Store::table().size(), 5u);
  EXPECT_EQ(std::get<int64_t>(Store::table()[3].second), 9000000000);
  EXPECT_TRUE(std::get<bool>(Store::table()[4].second));
}

TEST_F(ZorrelPlayerPrefsTest, TornMainFileReadsTheBackup) {
  Store::SetString("deviceUniqueID", "first");
  Store::SetInt("n", 1);
  ASSERT_TRUE(Store::Save());
  Restart();
  ASSERT_EQ(Store::GetInt("n"), 1);  // this run's start copied the good file
  Store::SetInt("n", 2);
  ASSERT_TRUE(Store::Save());
  const std::string path = Store::PATH();
  std::ifstream in(path, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), {});
  // Empty; the last Base64 character lost; cut mid-record at a whole Base64 block.
  for (size_t keep : {size_t{0}, good.size() - 2, (good.size() - 1) / 2 / 4 * 4}) {
    Restart();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << good.substr(0, keep);
    Restart();
    EXPECT_EQ(Store::GetInt("n"), 1) << keep;
    EXPECT_EQ(Store::GetString("deviceUniqueID", ""), "first") << keep;
  }
  // The torn file never replaced the backup, and a new save mends the main file.
  EXPECT_TRUE(Store::Save());
  Restart();
  EXPECT_EQ(Store::GetInt("n"), 1);
}

// With no good backup (the first run that had a file), the whole records before
// the damage are kept, so the next save does not drop them as well.
TEST_F(ZorrelPlayerPrefsTest, DamagedFileWithoutBackupKeepsTheRecordsBeforeTheDamage) {
  const std::string a = "i{ZPP.Separator}a{ZPP.Separator}1\n{ZPP.Section}\n";
  const std::string b = "s{ZPP.Separator}deviceUniqueID{ZPP.Separator}dev\n{ZPP.Section}\n";
  const std::string c = "s{ZPP.Separator}c{ZPP.Separator}" + std::string(300, 'z') + "\n{ZPP.Section}\n";
  const std::string badValue = "i{ZPP.Separator}n{ZPP.Separator}x\n{ZPP.Section}\n";
  const std::string whole = engine::Base64::Encode(a + b + c);
  const std::string path = Store::PATH();
  for (const std::string& file : {whole.substr(0, engine::Base64::Encode(a + b).size() + 42),
                                  engine::Base64::Encode(a + b + badValue + c) + "\n"}) {
    Restart();
    fs::remove(Store::BACKUP_PATH());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    Restart();
    logs.clear();
    EXPECT_EQ(Store::GetInt("a"), 1);
    EXPECT_EQ(Store::GetString("deviceUniqueID", ""), "dev");
    EXPECT_FALSE(Store::HasKey("c"));
    EXPECT_FALSE(Store::HasKey("n"));
    EXPECT_FALSE(fs::exists(Store::BACKUP_PATH()));  // a damaged file is never the backup
    EXPECT_TRUE(HasLog(engine::LogType::Error, "kept the 2 records before the damage"));
  }
}

TEST_F(ZorrelPlayerPrefsTest, MissingMainFileReadsTheBackup) {
  Store::SetInt("n", 3);
  ASSERT_TRUE(Store::Save());
  const std::string path = Store::PATH();
  Restart();
  Store::PATH();  // the next run copies the good file
  Restart();
  fs::remove(path);
  Restart();
  EXPECT_EQ(Store::GetInt("n"), 3);
}

TEST_F(ZorrelPlayerPrefsTest, RecordMarkersAreRefusedAndNothingStaleIsWritten) {
  Store::SetString("good", "kept");
  ASSERT_TRUE(Store::Save());
  for (const std::string& bad : {std::string("a{ZPP.Separator}b"), std::string("x\n{ZPP.Section}\ny")}) {
    Store::SetString("v", bad);
    EXPECT_FALSE(Store::HasKey("v"));
    Store::SetString(bad, "value");
    EXPECT_FALSE(Store::HasKey(bad));
  }
  EXPECT_TRUE(HasLog(engine::LogType::Error, "record marker"));
  // A marker that reaches the table another way fails the build: no write at all.
  Store::table().emplace_back("sneaky", std::string("{ZPP.Separator}"));
  std::string before = Decoded(Store::PATH());
  EXPECT_FALSE(Store::Save());
  EXPECT_EQ(Decoded(Store::PATH()), before);
}

TEST_F(ZorrelPlayerPrefsTest, DuplicateKeysKeepTheLastRecordAndReadingGoesOn) {
  std::string text = "i{ZPP.Separator}a{ZPP.Separator}1\n{ZPP.Section}\n"
                     "i{ZPP.Separator}a{ZPP.Separator}2\n{ZPP.Section}\n"
                     "s{ZPP.Separator}b{ZPP.Separator}after\n{ZPP.Section}\n"
                     "q{ZPP.Separator}c{ZPP.Separator}unknown tag\n{ZPP.Section}\n";
  ASSERT_TRUE(Store::Parse(engine::Base64::Encode(text)));
  EXPECT_EQ(Store::GetInt("a"), 2);
  EXPECT_EQ(Store::GetString("b", ""), "after");
  EXPECT_FALSE(Store::HasKey("c"));
  EXPECT_FALSE(Store::Parse("not base64!"));
  EXPECT_FALSE(Store::Parse(engine::Base64::Encode("i{ZPP.Separator}a{ZPP.Separator}x\n{ZPP.Section}\n")));
  EXPECT_EQ(Store::GetInt("a"), 2);  // a failed parse leaves the table as it was
}

// A hand-edited file can hold a record whose key or text carries the section
// marker without its line feeds: it reads, but could never be written back.
TEST_F(ZorrelPlayerPrefsTest, LoadedRecordHoldingAMarkerIsDroppedSoLaterSavesStillWrite) {
  const std::string sep = Store::SEPARATOR, end = Store::SECTION;
  const std::string records[] = {
      "s" + sep + "note" + sep + "a{ZPP.Section}b" + end,  // in the text
      "i" + sep + "odd{ZPP.Section}key" + sep + "4" + end,  // in the key
  };
  for (const std::string& bad : records) {
    Restart();
    fs::create_directories(dataDir);
    fs::remove(Store::BACKUP_PATH());
    std::ofstream(Store::PATH(), std::ios::binary | std::ios::trunc)
        << engine::Base64::Encode("s" + sep + "deviceUniqueID" + sep + "dev" + end + bad + "i" + sep + "n" + sep + "5" + end)
        << "\n";
    Restart();
    logs.clear();
    EXPECT_EQ(Store::GetString("deviceUniqueID", ""), "dev") << bad;
    EXPECT_EQ(Store::GetInt("n"), 5) << "records after it are kept";
    EXPECT_EQ(Store::table().size(), 2u) << bad;
    ASSERT_EQ(logs.size(), 1u) << bad;
    EXPECT_NE(logs[0].second.find(Store::PATH() + ": record 2 ("), std::string::npos) << logs[0].second;
    EXPECT_NE(logs[0].second.find("holds a record marker"), std::string::npos) << logs[0].second;
    Store::SetInt("n", 6);
    ASSERT_TRUE(Store::Save()) << bad;
    Restart();
    EXPECT_EQ(Store::GetInt("n"), 6) << bad;
    EXPECT_EQ(Store::GetString("deviceUniqueID", ""), "dev") << bad;
  }
}

// A writer killed in the middle of a long run of saves leaves, in both stores,
// the last values it committed, whole and passing their checks.
TEST_F(ZorrelPlayerPrefsTest, KilledWriterLeavesLastCommittedValuesWhole) {
  Restart();  // nothing open across the fork
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    intItemData coin;
    coin.key = "coin";
    coin.Initialize();
    for (int i = 1; i < 1000000; ++i) {
      PlayerPrefsTool::Save([&] {
        coin.set_value(i);
        PlayerPrefsTool::category = GameData::playerPrefsCategory();
        PlayerPrefsTool::SetString("coinText", std::string(200, 'x') + std::to_string(i));
        return true;
      });
      Store::SetInt("counter", i);
      Store::SetString("deviceUniqueID", "device-" + std::to_string(i));
      if (!Store::Save()) _exit(3);
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
  }
  close(fds[1]);
  int committed = 0, got = 0;
  while (committed < 40 && read(fds[0], &got, sizeof got) == sizeof got) committed = got;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // The child may commit more rounds between our last read and the kill on a busy
  // machine: what it reported before it died is the bound, not the 40 we waited for.
  int reported = committed;
  while (read(fds[0], &got, sizeof got) == sizeof got) reported = got;
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(committed, 40);

  intItemData coin;
  coin.key = "coin";
  coin.Initialize();
  coin.Load();
  EXPECT_GE(coin.value(), reported);
  EXPECT_LE(coin.value(), reported + 2);  // at most the saves after the last report
  PlayerPrefsTool::category = GameData::playerPrefsCategory();
  std::string text = PlayerPrefsTool::GetString("coinText", "");
  EXPECT_EQ(text, std::string(200, 'x') + std::to_string(coin.value()));
  int counter = Store::GetInt("counter");
  EXPECT_GE(counter, reported);
  EXPECT_EQ(Store::GetString("deviceUniqueID", ""), "device-" + std::to_string(counter));
  EXPECT_EQ(CountLogs("fails its check"), 0);
}
