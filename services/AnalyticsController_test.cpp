// The analytics facade over the local stand-in: the queue before readiness
// and its bound, the reports that are dropped until then, advert revenue to
// analytics and attribution, typed parameters as JSON lines, the user
// properties at quit, and the live-ops deep link.
#include "services/AnalyticsController.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "menus/UI_PurchaseOil.h"
#include "services/IGAWorksHelper.h"
#include "services/ServicesTestKit.h"
#include "services/UseProfile.h"

namespace {

using AC = AnalyticsController;

class AnalyticsTest : public ServicesTest {
 protected:
  // Fetches the lines anew on each call, so a test that logs more has to call it again to see
  // them.
  std::vector<nlohmann::json> Events() { return Lines("analytics", "event"); }
  // Reduces the lines to their names in order of arrival. A line without a name gives an empty
  // text instead of an exception.
  static std::vector<std::string> Names(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> names;
    for (auto& l : lines) names.push_back(l.value("name", ""));
    return names;
  }
};

TEST_F(AnalyticsTest, AnEventBeforeReadinessArrivesAtReadinessBeforeOneSentAfter) {
  AC::LogEventFirebase("get_config_first_load_done", {{"sceneLoad", "Scene_0"}});
  EXPECT_TRUE(Events().empty());
  AC::set_firebaseInitialized(true);
  // Checked before the next event is logged, which proves that the setter itself sends the queue
  // and not the following report.
  ASSERT_EQ(Events().size(), 1u) << "sent at the moment of readiness";
  AC::LogEventFirebase("after", {{"count", 3}, {"share", 0.25}});
  auto events = Events();
  EXPECT_EQ(Names(events), (std::vector<std::string>{"get_config_first_load_done", "after"}));
  // Compares the whole object, so an extra parameter would fail the test too.
  EXPECT_EQ(events[0]["parameters"], nlohmann::json({{"sceneLoad", "Scene_0"}}));
  EXPECT_EQ(events[1]["parameters"]["count"], 3) << "typed parameters stay typed";
  EXPECT_EQ(events[1]["parameters"]["share"], 0.25);
  // One event waited in the queue and the other went straight out, yet both must carry the same
  // session id.
  EXPECT_EQ(events[0]["session"], events[1]["session"]);
  EXPECT_EQ(events[0]["session"].get<std::string>().size(), 16u);
  engine::DateTime time;
  // Tests only that the time can be parsed, since its value depends on the clock.
  EXPECT_TRUE(ServiceLog::ParseIsoTime(events[0]["time"].get<std::string>(), time));
}

TEST_F(AnalyticsTest, TheQueueBeforeReadinessKeepsTheLastThousandAndCountsTheDroppedInOneLine) {
  // The names run from queued_0 to queued_1004. With room for 1,000, queued_0 to queued_4 are
  // pushed out and queued_5 becomes the oldest.
  for (int i = 0; i < 1005; ++i) AC::LogEventFirebase("queued_" + std::to_string(i));
  // Has to be read before readiness, because the setter empties the queue.
  EXPECT_EQ(AC::queuedCount(), AC::QUEUE_LIMIT);
  AC::set_firebaseInitialized(true);
  auto events = Events();
  ASSERT_EQ(events.size(), 1000u);
  EXPECT_EQ(events.front()["name"], "queued_5");
  EXPECT_EQ(events.back()["name"], "queued_1004");
  // Five drops must give one warning, not five.
  EXPECT_EQ(CountLogs("were dropped"), 1);
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "5 events from before the service was ready were dropped"));
}

TEST_F(AnalyticsTest, ReportsOtherThanTheQueuedOneAreLostBeforeReadiness) {
  // Both reports go through Send, which keeps nothing while the flag is false.
  AC::LogRequestVideoReward("x_reward");
  AC::LogWatchInter("race", true, "1");
  AC::set_firebaseInitialized(true);
  AC::LogInterLoad();
  EXPECT_EQ(Names(Events()), std::vector<std::string>{"ad_inter_load"}) << "nothing of before, even later";
}

TEST_F(AnalyticsTest, AdvertRevenueReachesAttributionAlwaysAndAnalyticsOnceReady) {
  // This first call runs before readiness, so only the attribution line may appear.
  AC::LogAdsRevenue("applovin", "unit-7", "INTER", 0.012, "USD", MediationType::Max, false);
  EXPECT_TRUE(Events().empty());
  auto revenue = Lines("attribution", "ad_revenue");
  ASSERT_EQ(revenue.size(), 1u);
  EXPECT_EQ(revenue[0]["monetization_network"], "Max");
  EXPECT_EQ(revenue[0]["mediation_network"], 3);
  EXPECT_EQ(revenue[0]["revenue"], 0.012);
  // Attribution uses its own keys: the unit name becomes "ad_unit", the format "ad_type" and the
  // source "placement".
  EXPECT_EQ(revenue[0]["parameters"],
            nlohmann::json({{"ad_unit", "unit-7"}, {"ad_type", "INTER"}, {"placement", "applovin"}}));

  AC::set_firebaseInitialized(true);
  // Level 4 differs from the starting level, so the "4" expected below shows that the level is
  // read at the time of the call.
  UseProfile::set_CurrentLevel(4);
  // The last argument adds "sub_revenue" as the third event, and the empty format must arrive as
  // an empty text rather than be left out.
  AC::LogAdsRevenue("admob", "unit-2", "", 0.5, "EUR", MediationType::Admob, true);
  auto events = Events();
  EXPECT_EQ(Names(events), (std::vector<std::string>{"ad_revenue_sdk", "ad_impression", "sub_revenue"}));
  nlohmann::ordered_json expected = {{"ad_source", "admob"}, {"ad_unit_name", "unit-2"}, {"ad_format", ""},
                                     {"play_mode", "Free"},  {"location", "admob"},      {"ad_network", "admob"},
                                     {"value", 0.5},         {"currency", "EUR"},        {"Level_", "4"},
                                     {"level", "4"}};
  // Converting to plain json sorts the keys, so the comparison does not depend on the order in
  // which they were written.
  EXPECT_EQ(events[0]["parameters"], nlohmann::json(expected));
  // The line from before readiness is still in the log, so the newest one is taken from the back.
  // Admob maps to 1, where Max gave 3 above.
  EXPECT_EQ(Lines("attribution", "ad_revenue").back()["mediation_network"], 1);
}

TEST_F(AnalyticsTest, WatchingAVideoReportsItAndItsCompletionWithTextBooleans) {
  AC::set_firebaseInitialized(true);
  // No video was available, yet the completion is still expected: LogWatchVideo sends it whatever
  // the two flags say.
  AC::LogWatchVideo("A", false, true, "1");
  auto events = Events();
  ASSERT_EQ(Names(events), (std::vector<std::string>{"watch_video_game", "ads_reward_complete"}));
  EXPECT_EQ(events[0]["parameters"],
            nlohmann::json({{"actionWatch", "A"}, {"has_ads", "False"}, {"has_internet", "True"}, {"level", "1"}}));
  EXPECT_EQ(events[1]["parameters"], nlohmann::json({{"placement", "A"}}));
}

TEST_F(AnalyticsTest, ANameTheServiceRefusesDropsThatEventOnly) {
  AC::set_firebaseInitialized(true);
  AC::LogInterShow("");  // the second event would have no name
  AC::LogTutLevelStart(3);
  AC::ResouceLog(GiftType::Coin, ActionGiftType::Sink, 120, "none");
  auto events = Events();
  // Four events were attempted and three arrive. The nameless one is missing, and those after it
  // are unaffected.
  EXPECT_EQ(Names(events), (std::vector<std::string>{"ad_inter_show", "tutorial_start_3", "g_resouce_log"}));
  EXPECT_EQ(events[0]["parameters"]["has_internet"], "True");
  EXPECT_EQ(events[2]["parameters"]["type_source"], "Coin");
  EXPECT_EQ(events[2]["parameters"]["method"], "Sink");
  // The amount 120 arrives as text, while the level below stays a number.
  EXPECT_EQ(events[2]["parameters"]["value"], "120");
  EXPECT_EQ(events[2]["parameters"]["level"], 1);
  EXPECT_EQ(events[2]["parameters"]["id_user"], "");
  EXPECT_EQ(CountLogs("is not one the service takes"), 1);
}

TEST_F(AnalyticsTest, TheUserPropertiesGoOutWhenTheApplicationQuitsOnceReady) {
  auto* root = new engine::GameObject("Root");
  // The quit broadcast reaches SetUserProperties through the component, so one must exist on an
  // object in the world.
  root->AddComponent<AnalyticsController>();
  UseProfile::set_RetentionD(2);
  // The first broadcast comes before readiness and must leave nothing behind. The count of three
  // after the second broadcast therefore also shows that the properties were not queued.
  engine::World::Get().BroadcastApplicationQuit();
  EXPECT_TRUE(Lines("analytics", "user_property").empty()) << "not ready: nothing";
  AC::set_firebaseInitialized(true);
  engine::World::Get().BroadcastApplicationQuit();
  auto properties = Lines("analytics", "user_property");
  ASSERT_EQ(properties.size(), 3u);
  EXPECT_EQ(properties[0]["name"], "retent_type");
  // The 2 was set above; the days played and the level keep the values they start with in this
  // test.
  EXPECT_EQ(properties[0]["value"], "2");
  EXPECT_EQ(properties[1]["name"], "days_played");
  EXPECT_EQ(properties[1]["value"], "1");
  EXPECT_EQ(properties[2]["name"], "level");
  EXPECT_EQ(properties[2]["value"], "1");
}

TEST_F(AnalyticsTest, ALiveOpsDeepLinkOpensTheOilListOnlyForItsShowuiValue) {
  engine::RunBeforeSceneLoadHooks();
  ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
  // Steps until the lobby is active, 600 times at most, so a boot that hangs fails at the
  // assertion below instead of looping forever.
  for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name != "Lobby"; ++i) Step();
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Lobby");
  IGAWorksHelper* helper = IGAWorksHelper::instance();
  // Covers an empty text, text that is not JSON, JSON that is not an object, another value, a
  // missing key and an empty value. These come before the valid link, because a list already open
  // would make every null check fail.
  for (const char* link : {"", "not json", "[1]", "{\"showui\": \"UI_PurchaseCoin\"}", "{\"other\": 1}",
                           "{\"showui\": \"\"}"}) {
    helper->OnLiveOpsPopUpDeepLink(link);
    // Gives the game two steps to act on the link, so that the null check does not pass merely
    // because it looked too early.
    Step(2);
    EXPECT_EQ(engine::FindObjectOfType<UI_PurchaseOil>(), nullptr) << link;
  }
  helper->OnLiveOpsPopUpDeepLink("{\"showui\": \"UI_PurchaseOil\"}");
  Step(2);
  EXPECT_NE(engine::FindObjectOfType<UI_PurchaseOil>(), nullptr);
}

}  // namespace
