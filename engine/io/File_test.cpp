// Replacing a file whole: the new bytes in place, the folders made, no
// scratch file left, and a failure said when the place cannot take a file.
#include "engine/io/File.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
