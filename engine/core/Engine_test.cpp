/*
 * Tests starting the engine at two levels. Some cases run the built program as a child process and
 * compare its printed summary and exit status; others call ParseOptions, Setup and Summary
 * directly. The direct calls change global state of the test process, so those cases reset it
 * themselves.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Returns what the program printed on standard output; error output is discarded. The status is
// the raw value from pclose, so compare it with zero only. If popen fails, it keeps the value the
// caller gave it.
std::string RunQuindle(const std::string& args, int* status) {
  std::string out;
  std::string command(QUINDLE_BINARY);
  command.append(" ").append(args).append(" 2>/dev/null");
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 256> buf{};
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  *status = pclose(p);
  return out;
}
}  // namespace

TEST(EngineRunTest, HeadlessRunsAreRepeatableForOneSeed) {
  // The process id keeps test processes running at once apart. Each run below gets its own data
  // folder, so progress saved by the first cannot change the second.
  auto dir = std::filesystem::temp_directory_path() / ("quindle-headless-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  int s1 = -1, s2 = -1, s3 = -1;
  std::string a = RunQuindle("--headless --frames 300 --seed 1 --data-dir " + (dir / "a").string(), &s1);
  std::string b = RunQuindle("--headless --frames 300 --seed 1 --data-dir " + (dir / "b").string(), &s2);
  std::string c = RunQuindle("--headless --frames 300 --seed 2 --data-dir " + (dir / "c").string(), &s3);
  EXPECT_EQ(s1, 0);
  EXPECT_EQ(s2, 0);
  EXPECT_NE(a.find("quindle: frames=300"), std::string::npos) << a;
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  std::filesystem::remove_all(dir);
}

TEST(EngineRunTest, OptionsAreCheckedBeforeAnythingRuns) {
  char prog[] = "quindle";
  char h[] = "--headless", f[] = "--frames", n[] = "12", d[] = "--dt", dv[] = "0.5", s[] = "--seed", sv[] = "9";
  char* argv[] = {prog, h, f, n, d, dv, s, sv};
  RunOptions o = ParseOptions(8, argv);
  EXPECT_TRUE(o.error.empty());
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 12);
  EXPECT_DOUBLE_EQ(o.dt, 0.5);
  EXPECT_EQ(o.seed, 9u);
  char bad[] = "--frames", badv[] = "many";
  char* argv2[] = {prog, bad, badv};
  EXPECT_FALSE(ParseOptions(3, argv2).error.empty());
  // The two values fail at different checks: std::stoi reads 12 and stops at the x, while
  // std::stod accepts "nan" as a number and only the range check refuses it.
  for (const char* value : {"12x", "nan"}) {
    std::string flag = value[0] == 'n' ? "--dt" : "--frames";
    std::string text = value;
    char* argvBad[] = {prog, flag.data(), text.data()};
    EXPECT_FALSE(ParseOptions(3, argvBad).error.empty()) << flag << " " << value;
  }
  char seedFlag[] = "--seed", negative[] = "-1";
  char* argvSeed[] = {prog, seedFlag, negative};
  EXPECT_FALSE(ParseOptions(3, argvSeed).error.empty());
  EXPECT_FALSE(o.developer) << "developer tools are off unless asked for";
  char dev[] = "--developer";
  char* argvDev[] = {prog, h, dev};
  RunOptions od = ParseOptions(3, argvDev);
  EXPECT_TRUE(od.error.empty());
  EXPECT_TRUE(od.developer);
  EXPECT_NE(UsageText().find("--developer"), std::string::npos);
  Engine::Setup(od);
  EXPECT_TRUE(Application::developerMode());
  // Also keeps developer mode from leaking into later tests of this process.
  Application::Reset();
  EXPECT_FALSE(Application::developerMode());
  char unknown[] = "--fly";
  char* argv3[] = {prog, unknown};
  EXPECT_FALSE(ParseOptions(2, argv3).error.empty());
  int status = -1;
  RunQuindle("--frames", &status);
  EXPECT_NE(status, 0);
}

TEST(EngineRunTest, TheSummaryEndsWithTheNoteOfTheRunUntilTheEngineIsReset) {
  ResetEngine();
  RunOptions o;
  EXPECT_EQ(Engine::Summary(o).find("finish:"), std::string::npos);
  Application::set_summaryNote("finish: A 01:02.003");
  std::string line = Engine::Summary(o);
  // The note has 19 characters and the space before it makes 20, so this compares the very end of
  // the line.
  EXPECT_EQ(line.substr(line.size() - 20), " finish: A 01:02.003");
  Application::set_holdHeadlessRun(true);
  ResetEngine();
  EXPECT_TRUE(Application::summaryNote().empty());
  EXPECT_FALSE(Application::holdsHeadlessRun());
}
