// Replacing a file whole: the new bytes in place, the folders made, no
// scratch file left, and a failure said when the place cannot take a file.
#include "engine/io/File.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class FileTest : public EngineTest {};

TEST_F(FileTest, AReplacedFileHoldsTheNewBytesAndLeavesNoScratchFile) {
  std::string path = TempDir("files") + "/deep/er/state.json";
  ASSERT_TRUE(WriteFileReplacing(path, "old"));
  ASSERT_TRUE(WriteFileReplacing(path, "new and longer"));
  std::string read;
  ASSERT_TRUE(ReadFile(path, read));
  EXPECT_EQ(read, "new and longer");
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  // A folder in the way: nothing replaces it.
  std::string folder = TempDir("files") + "/taken";
  std::filesystem::create_directories(folder + "/inside");
  EXPECT_FALSE(WriteFileReplacing(folder, "bytes"));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
  EXPECT_FALSE(std::filesystem::exists(folder + ".part"));
}

TEST_F(FileTest, AFailedWriteOrPlacingIsReportedWithItsReason) {
  namespace fs = std::filesystem;
  std::string dir = TempDir("files");
  // The scratch file leads to a device that takes the open but fails every
  // flush: the few bytes wait in the stream's buffer until it is closed.
  std::string full = dir + "/full.json";
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  fs::create_symlink("/dev/full", full + ".part");
  // A folder in the way of the rename.
  std::string taken = dir + "/taken";
  fs::create_directories(taken + "/inside");
  struct Case {
    std::string path, reason;
  } cases[] = {{full, "cannot write the file"}, {taken, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(WriteFileReplacing(c.path, "bytes", &error));
    EXPECT_FALSE(error.empty());
    if (!c.reason.empty()) {
      EXPECT_EQ(error, c.reason);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(c.path + ".part")));
  }
  EXPECT_FALSE(fs::exists(full));
}

TEST_F(FileTest, APrivateFileIsTheOwnersAloneAlsoWhenAnOlderOneWasOpenToAll) {
  std::string folder = TempDir("files") + "/state";
  std::string path = folder + "/token";
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::all);
  ASSERT_TRUE(WriteFileReplacing(path, "old"));
  std::filesystem::permissions(path, std::filesystem::perms::all);
  ASSERT_TRUE(WritePrivateFile(path, "secret"));
  std::string read;
  ASSERT_TRUE(ReadFile(path, read));
  EXPECT_EQ(read, "secret");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace engine
