/*
 * Tests FileTool on real files in the fixture's data folder, comparing raw bytes on disk with the
 * lines or requests it returns. The retry tests shorten the static retryDelay and put it back
 * afterwards, since it is shared by every test in the process.
 */
#include "core/FileTool.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/testing/EngineTest.h"
#include "engine/testing/Waits.h"

namespace {

class FileToolTest : public engine::EngineTest {
 protected:
  // Binary mode keeps "\r\n" as it is on disk. A missing file reads as an empty string, which the
  // polling test below relies on.
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
};

TEST_F(FileToolTest, File2ListSplitsLinesAndDropsTrailingBreaks) {
  struct Case {
    const char* bytes;
    std::vector<std::string> lines;
  };
  // Blank lines at the end are dropped but one in the middle stays, and an empty file gives one
  // empty line rather than none.
  const Case cases[] = {
      {"a\r\nb\r\n\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb\n", {"a", "", "b"}},
      {"", {""}},
  };
  std::string path = dataDir + "/lines.txt";
  for (const Case& c : cases) {
    Write(path, c.bytes);
    auto lines = FileTool::File2List(path);
    ASSERT_TRUE(lines.has_value()) << c.bytes;
    EXPECT_EQ(*lines, c.lines) << c.bytes;
  }
  EXPECT_FALSE(FileTool::File2List(dataDir + "/missing.txt").has_value());
}

TEST_F(FileToolTest, List2FileWritesCrLfAfterEveryLineAndReplacesTheFile) {
  std::string path = dataDir + "/out.txt";
  // Longer than the six bytes written next, so leftovers would show if the file were not
  // truncated.
  Write(path, "old content that is longer");
  EXPECT_TRUE(FileTool::List2File(path, {"a", "b"}, false).get());
  EXPECT_EQ(Read(path), "a\r\nb\r\n");
  EXPECT_EQ(*FileTool::File2List(path), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FileToolTest, Latin1RoundTripsThroughUtf8) {
  std::string path = dataDir + "/latin1.txt";
  EXPECT_TRUE(FileTool::List2File(path, {"caf\xC3\xA9"}, TextEncoding::Latin1, false).get());
  // The two UTF-8 bytes of the accented letter are a single byte on disk.
  EXPECT_EQ(Read(path), "caf\xE9\r\n");
  EXPECT_EQ((*FileTool::File2List(path, TextEncoding::Latin1))[0], "caf\xC3\xA9");
}

TEST_F(FileToolTest, List2FileGivesUpAfterTenFailedAttemptsOffTheMainThread) {
  FileTool::retryDelay = std::chrono::milliseconds(1);
  // The folder does not exist, so each attempt fails to open the file.
  std::future<bool> result = FileTool::List2File(dataDir + "/no/such/folder/out.txt", {"a"}, false);
  EXPECT_FALSE(result.get());
  FileTool::retryDelay = std::chrono::milliseconds(1000);
}

// A caller that drops the result must not wait out the retries: the folder
// made right after the call lets a later attempt of the worker succeed.
TEST_F(FileToolTest, DroppingTheResultDoesNotWaitForTheRetries) {
  // Ten attempts 20 ms apart leave roughly 200 ms for the folder to appear.
  FileTool::retryDelay = std::chrono::milliseconds(20);
  std::string folder = dataDir + "/later";
  std::string path = folder + "/out.txt";
  (void)FileTool::List2File(path, {"a"}, false);
  // Can be restored at once, because List2File has already copied the delay.
  FileTool::retryDelay = std::chrono::milliseconds(1000);
  std::filesystem::create_directories(folder);
  engine::WaitUntil([&] { return !Read(path).empty(); });
  EXPECT_EQ(Read(path), "a\r\n");
}

TEST_F(FileToolTest, LoadReadsTheBytesOnAWorker) {
  std::string path = dataDir + "/data.bin";
  // The explicit length of 4 is needed because the zero byte would otherwise end the string.
  Write(path, std::string("\x01\x02\x00\x03", 4));
  FileRequest r = FileTool::Load(path).get();
  EXPECT_TRUE(r.isDone);
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(r.url, "file://" + path);
  EXPECT_EQ(r.data, (std::vector<uint8_t>{1, 2, 0, 3}));
  FileRequest missing = FileTool::Load(dataDir + "/none").get();
  EXPECT_TRUE(missing.isDone);
  EXPECT_FALSE(missing.error.empty());
}

}  // namespace
