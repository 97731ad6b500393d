// The game's reading of the remote configuration: typed getters over the key
// set of the last activation, the JSON blocks, every outcome of a fetch of
// the local stand-in, its kept copy, and a remote-config.json in the data
// folder turning off a switch of the race loading.
#include "services/RemoteConfigController.h"

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "race/LoadingRace.h"
#include "services/SegmentBlocks.h"
#include "services/ServicesTestKit.h"
#include "app/GameController.h"

namespace {

using RC = RemoteConfigController;

class RemoteConfigTest : public ServicesTest {};

TEST_F(RemoteConfigTest, GettersReadKnownKeysByTheirTypeAndFallBackToTheCallersDefault) {
  // The values are a mix of strings, numbers and booleans, since the getters work on text: 2.5 is
  // read back below both as a float and as "2.5".
  PublishRemoteConfig({{"int", "12"}, {"half", "1.5"}, {"float", 2.5}, {"word", "abc"}, {"yes", "YES"},
                       {"on", "on"}, {"one", 1}, {"true", true}, {"no", "no"}, {"spaced", " 7 "}});
  EXPECT_EQ(RC::GetIntConfig("int", 0), 12);
  EXPECT_EQ(RC::GetIntConfig("half", 0), 0) << "1.5 is not a whole number";
  EXPECT_EQ(RC::GetIntConfig("spaced", 0), 7);
  // The defaults differ from anything the text could give, so a -4 here can come from the fallback
  // alone.
  EXPECT_EQ(RC::GetIntConfig("word", -4), -4);
  EXPECT_FLOAT_EQ(RC::GetFloatConfig("float", 0), 2.5f);
  EXPECT_FLOAT_EQ(RC::GetFloatConfig("half", 0), 1.5f);
  EXPECT_FLOAT_EQ(RC::GetFloatConfig("word", 3), 3);
  for (const char* key : {"yes", "on", "one", "true"}) EXPECT_TRUE(RC::GetBoolConfig(key, false)) << key;
  EXPECT_FALSE(RC::GetBoolConfig("no", true));
  EXPECT_EQ(RC::GetStringConfig("word", ""), "abc");
  EXPECT_EQ(RC::GetStringConfig("float", ""), "2.5");
  EXPECT_EQ(RC::GetIntConfig("absent", 5), 5);
  EXPECT_TRUE(RC::GetBoolConfig("absent", true));
}

TEST_F(RemoteConfigTest, AKeyTheServiceHoldsButTheLastKeyListLacksGivesTheDefault) {
  PublishRemoteConfig({{"enable_mrec", false}});
  // Publishing straight to the local service changes its values but not the reader's key set,
  // which still holds enable_mrec alone.
  PlatformServices::Get().localRemoteConfig().Publish({{"enable_mrec", false}, {"enable_inter_start", false}});
  // Shows that the service does have the value, so the default on the next line must come from the
  // key set.
  ASSERT_TRUE(PlatformServices::Get().remoteConfig().GetValue("enable_inter_start"));
  EXPECT_TRUE(RC::GetBoolConfig("enable_inter_start", true)) << "activated after the keys were read";
  EXPECT_FALSE(RC::GetBoolConfig("enable_mrec", true));
  // Once the keys are read again the same getter returns the published false.
  RC::ReloadFirebaseKeys();
  EXPECT_FALSE(RC::GetBoolConfig("enable_inter_start", true));
}

TEST_F(RemoteConfigTest, AJsonBlockFillsItsFieldsAndBadJsonGivesAnEmptyResultAndOneLine) {
  PublishRemoteConfig({{"ads_config", {{"interstitials", {{"showBeforeLevel", true}, {"minimumInterval", 30}}}}},
                       {"broken", "{\"interstitials\": "},
                       {"empty", ""}});
  AdsSegmentData::AdsDataConfig ads;
  ASSERT_TRUE(RC::GetJsonConfig("ads_config", ads));
  EXPECT_TRUE(ads.interstitials.showBeforeLevel);
  EXPECT_EQ(ads.interstitials.minimumInterval, 30);
  EXPECT_FALSE(ads.interstitials.showAfterQuit);

  // Marks the struct by hand, so that the zero below proves a failed read clears what was there
  // before.
  ads.interstitials.minimumLevel = 9;
  EXPECT_FALSE(RC::GetJsonConfig("broken", ads));
  EXPECT_EQ(ads.interstitials.minimumLevel, 0) << "emptied";
  EXPECT_TRUE(HasLog(engine::LogType::Error, "GetJsonConfig AdsSegmentData::AdsDataConfig , key broken, exception: "));
  EXPECT_FALSE(RC::GetJsonConfig("empty", ads));
  EXPECT_FALSE(RC::GetJsonConfig("absent", ads));
  // Just the broken text is logged; an empty value and an unknown key fail quietly.
  EXPECT_EQ(CountLogs("GetJsonConfig"), 1);
}

TEST_F(RemoteConfigTest, EveryOutcomeOfAFetchIsLoggedAndEndsTheFetchWhileOnlyASuccessBringsTheValues) {
  struct Case {
    const char* fetch;
    const char* activation;
    const char* line;
    bool values;
  };
  // The values arrive in the first row alone. In the last row the fetch itself succeeds and the
  // activation fails, which must leave the defaults in force as well.
  const Case cases[] = {
      {"success", "success", "Remote data loaded and ready (last fetch time ", true},
      {"throttled", "success", "Fetch throttled until 2030-01-02 03:04:05 UTC", false},
      {"error", "success", "Fetch failed for unknown reason", false},
      {"pending", "success", "Latest Fetch call still pending.", false},
      {"canceled", "success", "Fetch canceled.", false},
      {"faulted", "success", "Fetch encountered an error.", false},
      {"success", "faulted", "Remote data could not be activated", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fetch) + ", activation " + c.activation);
    engine::ResetEngine();
    UseServiceSettings(dataDir, {{"remoteConfig",
                                  {{"fetchDelay", 0.5},
                                   {"fetch", c.fetch},
                                   {"throttledUntil", "2030-01-02 03:04:05"},
                                   {"activation", c.activation}}}});
    // What an earlier case left on disk must not reach the next one, and the first fetch entry
    // read at the end has to be this case's own.
    std::filesystem::remove_all(dataDir + "/service-state");
    std::filesystem::remove_all(dataDir + "/service-log");
    WriteRemoteConfig({{"enable_inter_start", false}});
    logs.clear();
    RC::FetchData();
    // Five steps of 0.05 s make 0.25 s, half of the 0.5 s delay, so the fetch cannot have ended
    // yet.
    Step(5, 0.05);
    EXPECT_FALSE(RC::isFetchDone.load()) << "the fetch waits for its delay";
    ASSERT_TRUE(FinishFetches());
    EXPECT_TRUE(RC::isFetchDone.load());
    EXPECT_TRUE(HasLog(engine::LogType::Log, c.line));
    // The file says false and the default is true, so reading false means that the file's value
    // arrived.
    EXPECT_EQ(RC::GetBoolConfig("enable_inter_start", true), !c.values);
    EXPECT_EQ(Lines("remote-config", "fetch").front().value("outcome", ""), c.fetch);
  }
}

TEST_F(RemoteConfigTest, AFetchWithinTheCacheAgeAnswersFromTheKeptCopyAndALaterOneReadsTheFileAgain) {
  // The clock is set by hand so that the age of the kept copy is exact.
  engine::Clock::SetUtcNow(engine::DateTime(2025, 6, 1, 8, 0, 0, 0, engine::DateTimeKind::Utc));
  UseServiceSettings(dataDir, {{"remoteConfig", {{"fetchDelay", 0}}}});
  WriteRemoteConfig({{"delay_show_inter_die", 20}});
  // Each call plays a new run of the game: services and reader start afresh, and what carries over
  // is on disk. The default of 15 differs from both file values, so a fetch that brought nothing
  // would show.
  auto fetch = [this] {
    PlatformServices::Shutdown();  // a new run: the stand-in reads its kept copy
    RC::Reset();
    RC::FetchData();
    FinishFetches();
    return RC::GetIntConfig("delay_show_inter_die", 15);
  };
  EXPECT_EQ(fetch(), 20);
  // The file changes before the second fetch, so a 20 after this can come from the kept copy
  // alone.
  WriteRemoteConfig({{"delay_show_inter_die", 5}});
  engine::Clock::Advance(engine::TimeSpan::FromHours(5));
  EXPECT_EQ(fetch(), 20) << "five hours later the kept copy answers";
  EXPECT_EQ(Lines("remote-config", "fetch").back().value("source", ""), "cache");
  // Now seven hours have passed since the file was read. Had the cached answer at five hours
  // renewed the copy's age, it would be two hours old here and would still answer 20.
  engine::Clock::Advance(engine::TimeSpan::FromHours(2));
  EXPECT_EQ(fetch(), 5) << "past the six hours the file is read again";
}

TEST_F(RemoteConfigTest, ABrokenRemoteConfigFileIsAFailedFetchNamedWithItsLine) {
  UseServiceSettings(dataDir, {{"remoteConfig", {{"fetchDelay", 0}}}});
  std::filesystem::create_directories(dataDir);
  // The misspelt literal is on the second line of the file, which is the line number the error
  // must name.
  std::ofstream(dataDir + "/remote-config.json") << "{\n \"enable_mrec\": fals\n}";
  RC::FetchData();
  ASSERT_TRUE(FinishFetches());
  EXPECT_TRUE(RC::isFetchDone.load());
  EXPECT_TRUE(HasLog(engine::LogType::Error, "remote-config.json:2:"));
  EXPECT_TRUE(HasLog(engine::LogType::Log, "Fetch failed for unknown reason"));
}

TEST_F(RemoteConfigTest, ARemoteConfigFileInTheDataFolderTurnsOffTheRaceLoadingInterstitial) {
  // The run without a file is the control: it shows that the interstitial is asked for when
  // nothing turns it off.
  for (bool file : {false, true}) {
    SCOPED_TRACE(file ? "enable_inter_loading_race false in remote-config.json" : "no remote-config.json");
    engine::ResetEngine();
    // The count so far is taken first, and the check at the end looks at the difference, so lines
    // from the earlier round do not matter.
    int asked = CountLogs("Interstitial ad is not ready yet.");
    std::filesystem::remove_all(dataDir);
    if (file) WriteRemoteConfig({{"enable_inter_loading_race", false}});
    engine::RunBeforeSceneLoadHooks();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Ride"));
    ASSERT_TRUE(FinishFetches(1, 10, 1.0 / 60));
    ASSERT_TRUE(RC::isFetchDone.load());
    // Steps until the first race has finished loading; the limit of 900 steps keeps a load that
    // never ends from hanging the test.
    for (int i = 0; i < 900 && !(LoadingRace::instance && LoadingRace::instance->numRace == 1 &&
                                 !LoadingRace::instance->isRunning);
         ++i)
      Step();
    ASSERT_EQ(LoadingRace::instance->numRace, 1);
    // The race-opening interstitial is asked for, and too soon after launch for one to be shown.
    EXPECT_EQ(CountLogs("Interstitial ad is not ready yet.") - asked, file ? 0 : 1);
  }
}

}  // namespace
