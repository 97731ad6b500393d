// A whole headless run of the game writes the analytics and attribution logs
// of its services, every line of them JSON, with no build key in them.
#include "services/platform/PlatformServices.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "services/ServicesTestKit.h"

namespace {

class HeadlessBootTest : public ServicesTest {};

TEST_F(HeadlessBootTest, AHeadlessBootWritesAnalyticsAndAttributionLinesThatAreAllJson) {
  UseServiceSettings(dataDir, {{"build", {{"attributionDevKey", "dev-key-do-not-log"}, {"attributionAppId", "id4711"}}}});
  std::string command = std::string(QUINDLE_BINARY) + " --headless --seed 5 --data-dir '" + dataDir + "' 2>&1";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  ASSERT_EQ(pclose(p), 0) << out;
  EXPECT_EQ(out.find("dev-key-do-not-log"), std::string::npos);

  auto analytics = Lines("analytics");
  auto attribution = Lines("attribution");
  ASSERT_FALSE(analytics.empty());
  ASSERT_FALSE(attribution.empty());
  for (auto* lines : {&analytics, &attribution})
    for (auto& line : *lines) {
      EXPECT_TRUE(line.contains("time") && line.contains("kind")) << line;
      EXPECT_EQ(line.dump().find("dev-key-do-not-log"), std::string::npos) << line;
    }
  EXPECT_EQ(Lines("analytics", "user_property").size(), 3u) << "set when the run quits";
  auto start = Lines("attribution", "start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0]["app_id"], "id4711");
  EXPECT_EQ(start[0]["dev_key"], "present");
  auto conversion = Lines("attribution", "log");
  ASSERT_EQ(conversion.size(), 1u);
  EXPECT_EQ(conversion[0]["tag"], "didReceiveConversionData");
  EXPECT_EQ(Lines("attribution", "uninstall_token").size(), 2u) << "from the attribution component and the start-up";
}

}  // namespace
