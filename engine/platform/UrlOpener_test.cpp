/*
 * Tests UrlOpener with a launcher that stands in for the process start, so no desktop program
 * runs. The fixture's launcher records each argument list and reports success, which lets a test
 * see both whether an address got through and exactly how it was passed.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return true;
    });
  }
  // The launcher is static and its lambda holds this fixture's pointer, so it must be removed
  // before the fixture is destroyed.
  void TearDown() override { UrlOpener::SetLauncher(nullptr); }
  std::vector<std::vector<std::string>> calls;
};

TEST_F(UrlOpenerTest, OpensOnlyWebAndMailAddressesAsOneArgument) {
  struct Case {
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {"https://quindle.example/privacy", true},
      {"HTTP://quindle.example", true},
      {"mailto:help@quindle.example", true},
      {"https://x.example/a b; rm -rf ~", true},  // handed over whole, as one argument
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-h", false},
      {"https://", false},
      {"", false},
      {"https://x.example/\nsecond", false},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that the count below belongs to this address alone.
    calls.clear();
    EXPECT_EQ(UrlOpener::Open(c.url), c.opened) << c.url;
    if (c.opened) {
      ASSERT_EQ(calls.size(), 1u) << c.url;
      EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(calls.empty()) << c.url;
    }
  }
}

TEST_F(UrlOpenerTest, AFailedStartIsReportedAsFailure) {
  // Replaces the fixture's launcher; the address is an allowed one, so the false can only come
  // from the failed start.
  UrlOpener::SetLauncher([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(UrlOpener::Open("https://quindle.example"));
}

}  // namespace
}  // namespace engine
