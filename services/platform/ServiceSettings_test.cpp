// services.json: defaults without it, a broken file named with its line, a
// member that does not fit named with its path, and the build keys that are
// only ever said to be present or absent.
#include "services/platform/ServiceSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "services/ServicesTestKit.h"

namespace {

class ServiceSettingsTest : public ServicesTest {
 protected:
  // Writes the text as the data folder's settings file and loads it. The folder is created first,
  // since opening the stream does not create it.
  ServiceSettings Load(const std::string& text) {
    std::filesystem::create_directories(dataDir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the file.
    std::ofstream(dataDir + "/services.json") << text;
    return ServiceSettings::Load(dataDir);
  }
};

TEST_F(ServiceSettingsTest, WithoutAFileTheBuiltInSettingsStand) {
  ServiceSettings s = ServiceSettings::Load(dataDir);
  EXPECT_EQ(s.online, OnlineMode::On);
  EXPECT_FALSE(s.seed);
  EXPECT_EQ(s.remoteConfig.fetch, RemoteConfigSettings::Outcome::Success);
  EXPECT_EQ(s.analytics.dependencies, AnalyticsService::DependencyStatus::Available);
  EXPECT_EQ(s.attribution.conversionData, nlohmann::json({{"status", "organic"}}));
  // A missing file is a normal case and must log nothing at all.
  EXPECT_TRUE(logs.empty());
}

TEST_F(ServiceSettingsTest, ABrokenFileIsNamedWithItsLineAndTheDefaultsStand) {
  // The doubled comma is on the third line, hence ":3:" in the expected message. "online" is valid
  // and comes earlier, yet must not take effect, which shows that a broken file is not applied in
  // part.
  ServiceSettings s = Load("{\n  \"online\": \"off\",\n  \"seed\": 4,,\n}");
  EXPECT_EQ(s.online, OnlineMode::On);
  EXPECT_FALSE(s.seed);
  EXPECT_TRUE(HasLog(engine::LogType::Error, "services.json:3:"));
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "the built-in settings stand"));
}

// Mixes good and bad members in one document, so that each bad one is shown to leave its
// neighbours alone, both in the same section and in later ones.
TEST_F(ServiceSettingsTest, AMemberThatDoesNotFitIsNamedByItsPathAndTheOthersAreRead) {
  ServiceSettings s = Load(R"({
    "online": "sometimes",
    "seed": 9,
    "loopback": {"host": "127.0.0.1", "port": 70000},
    "remoteConfig": {"fetch": "throttled", "throttledUntil": "tomorrow", "fetchDelay": 2},
    "analytics": {"dependencies": "unavailable", "checkDelay": "soon"},
    "attribution": {"conversionData": {"status": "non-organic", "campaign": "spring"}},
    "adverts": {}
  })");
  EXPECT_EQ(s.online, OnlineMode::On);
  EXPECT_EQ(s.seed, std::optional<uint64_t>(9));
  // 70000 is out of range, so the default port stands.
  EXPECT_EQ(s.loopback.port, 0);
  EXPECT_EQ(s.remoteConfig.fetch, RemoteConfigSettings::Outcome::Throttled);
  // Zero ticks is the untouched default: "tomorrow" is no time, though "fetch" and "fetchDelay"
  // beside it are read.
  EXPECT_EQ(s.remoteConfig.throttledUntil.ticks, 0);
  EXPECT_DOUBLE_EQ(s.remoteConfig.fetchDelay, 2);
  EXPECT_EQ(s.analytics.dependencies, AnalyticsService::DependencyStatus::UnavailableOther);
  // "soon" is text, not a number, so the default delay of 0.2 stands.
  EXPECT_DOUBLE_EQ(s.analytics.checkDelay, 0.2);
  EXPECT_EQ(s.attribution.conversionData["campaign"], "spring");
  for (const char* path : {"online: expected one of \"on\", \"off\", \"auto\"", "loopback.port",
                           "remoteConfig.throttledUntil", "analytics.checkDelay", "adverts: not a setting"})
    EXPECT_TRUE(HasLog(engine::LogType::Error, path)) << path;
}

TEST_F(ServiceSettingsTest, BuildKeysAreReadButOnlyEverReportedAsPresentOrAbsent) {
  // The returned settings are dropped; the call is there to put the file in place before
  // PlatformServices is asked for its own.
  Load(R"({"build": {"mediationSdkKey": "mediation-key-0123456789", "attributionDevKey": "",
                     "adUnits": {"interstitial": "unit-interstitial-42", "banner": ""}}})");
  PlatformServices& services = PlatformServices::Get();
  EXPECT_EQ(services.settings().build.mediationSdkKey, "mediation-key-0123456789");
  EXPECT_TRUE(HasLog(engine::LogType::Log, "mediation SDK key present, attribution developer key absent"));
  // "banner" has an empty id, so one of the two units counts.
  EXPECT_TRUE(HasLog(engine::LogType::Log, "1 ad unit id present"));
  // Looks through every captured line, of whatever type, and not just the summary, so a key
  // printed elsewhere fails the test too.
  for (auto& [type, line] : logs) {
    EXPECT_EQ(line.find("mediation-key"), std::string::npos) << line;
    EXPECT_EQ(line.find("unit-interstitial"), std::string::npos) << line;
  }
}

}  // namespace
