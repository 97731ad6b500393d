// The world-record boards: their display rows, score texts and formats, and
// the game-service facade signed out and with the local profile.
#include "race/LeaderboardHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameData.h"
#include "engine/testing/EngineTest.h"
#include "race/GameServiceHelper.h"
#include "services/ServicesTestKit.h"
#include "ui/UI_Popup.h"

namespace {

using Board = LeaderboardHelper::Leaderboard;

// The id doubles as the user name, so a display row can be checked by rank and id alone.
LeaderboardData Row(int rank, const std::string& id, float value, const std::string& metadata = "v1_KR_A") {
  LeaderboardData r;
  r.rank = rank;
  r.ID = id;
  r.userName = id;
  r.value = value;
  r.metadata = metadata;
  return r;
}

// Boards find the player by GameData::ID(), which is static and would carry over into the next
// test, so TearDown empties it.
class LeaderboardTest : public ServicesTest {
 protected:
  void TearDown() override {
    GameData::set_ID("");
    ServicesTest::TearDown();
  }
  // Rows of the ranks given, the player's at `mine`.
  static void Fill(Board& board, std::vector<int> ranks, int mine) {
    // The rows go straight into the board, without a load, so they must already be in rank order.
    // A time of 60 plus the rank lets each display row be traced to its source. With mine at 0 the
    // player stays unranked.
    board.datas.clear();
    for (int r : ranks) board.datas.push_back(Row(r, r == mine ? "me" : "p" + std::to_string(r), 60.0f + r));
    board.userData.Reset();
    if (mine > 0) board.userData = Row(mine, "me", 60.0f + mine);
    board.BuildShow();
  }
  // Both ends are included: Range(22, 28) gives seven ranks, as many as a board requests around
  // the player.
  static std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
  }
  static std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  // Keys in extra replace the defaults of the same name. The settings must be in place before the
  // sign-in.
  void SignIn(const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json section = {{"localProfile", true}, {"playerId", "me"}, {"playerName", "Ada"}};
    section.update(extra);
    UseServiceSettings(dataDir, {{"gameService", section}});
    bool answer = false;
    GameServiceHelper::Login([&](bool ok) { answer = ok; });
    // The sign-in answers on a later frame, so the answer can be checked only after stepping.
    Step(2);
    ASSERT_TRUE(answer);
    // Without this id the boards would find no row of the player's, even when signed in.
    GameData::set_ID(GameServiceHelper::ID());
  }
  void WriteBoards(const nlohmann::json& boards) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir + "/leaderboards.json") << nlohmann::json{{"boards", boards}}.dump();
  }
};

// The cases cover both layouts and the border between them. Rank 10 already gets the gap: F is 10
// - 4 + 1 = 7, raised to 8 because rank 11 exists, so ranks 8 to 11 follow and the player stands
// at index 8.
TEST_F(LeaderboardTest, DisplayRowsShowTheTopOrTheTopAndTheRowsAroundThePlayer) {
  GameData::set_ID("me");
  const std::string gap = "\xC2\xB7\xC2\xB7\xC2\xB7";
  struct Case {
    const char* what;
    std::vector<int> ranks;
    int mine;
    std::vector<int> shown;  // 0: the gap
    int selected;
  } cases[] = {
      {"rank 7", Range(1, 17), 7, Range(1, 10), 6},
      {"rank 25 with 26", Join(Range(1, 10), Range(22, 28)), 25, {1, 2, 3, 4, 5, 0, 23, 24, 25, 26}, 8},
      {"rank 25 last", Join(Range(1, 10), Range(19, 25)), 25, {1, 2, 3, 4, 5, 0, 22, 23, 24, 25}, 9},
      {"not ranked", Range(1, 12), 0, Range(1, 10), -1},
      {"rank 10 with 11", Range(1, 14), 10, {1, 2, 3, 4, 5, 0, 8, 9, 10, 11}, 8},
  };
  // One board serves all cases, so rows left over from the case before would show up as failures.
  Board board("test-board");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(board, c.ranks, c.mine);
    ASSERT_EQ(board.showDatas.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
      const auto& row = board.showDatas[i];
      if (c.shown[i] == 0) {
        EXPECT_EQ(row.totalLapTime, gap);
        EXPECT_EQ(row.userName, "");
        continue;
      }
      const int rank = c.shown[i];
      EXPECT_EQ(row.userName, std::to_string(rank) + ". " + (rank == c.mine ? "me" : "p" + std::to_string(rank)));
      EXPECT_EQ(row.totalLapTime, GameServiceHelper::ToLeaderboardTimeString(60.0f + rank));
    }
    EXPECT_EQ(board.showSelectUserIndex, c.selected);
    EXPECT_FALSE(board.isEmptyShow);
  }
  // With no rows at all, each display row must be overwritten with the empty time, including those
  // the last case filled.
  Fill(board, {}, 0);
  EXPECT_TRUE(board.isEmptyShow);
  for (const auto& row : board.showDatas) EXPECT_EQ(row.totalLapTime, "__:__.___");
}

TEST_F(LeaderboardTest, TimesReadAsMinutesSecondsAndMillisecondsWithHoursOnlyWhenThereAreAny) {
  struct Case {
    float time;
    // 3725.25 is one hour, two minutes and 5.25 seconds. 59.999 checks that rounding does not
    // carry into the next minute.
    const char* text;
  } cases[] = {{61.5f, "01:01.500"}, {3725.25f, "01:02:05.250"}, {0, "00:00.000"}, {59.999f, "00:59.999"}};
  for (const Case& c : cases) EXPECT_EQ(GameServiceHelper::ToLeaderboardTimeString(c.time), c.text) << c.time;
}

TEST_F(LeaderboardTest, ScoresCarryCountryAndClassAsMetadataOrAsAPackedContext) {
  EXPECT_EQ(Board::Metadata("KR", "A"), "v1_KR_A");
  GameData* data = GameData::LoadAsset(GameData::ASSET_PATH);
  ASSERT_TRUE(data);
  ASSERT_GE(data->countrys.size(), 3u);
  // Context and AddRow look countries up through GameData::Current(), so the asset is installed
  // first and taken out again at the end.
  GameData::AllocInstance(data);
  const std::string second = data->countrys[1], third = data->countrys[2];
  struct Packed {
    std::string country;
    const char* class_;
    // The second country has index 1 and class A the number 2, so the context is 1 + 256 + 131072
    // = 131329. "Atlantis" is not in the list and packs as 255.
    uint64_t context;
  } packed[] = {{second, "A", 1 | 1 << 8 | 2 << 16}, {third, "SS", 1 | 2 << 8 | 4 << 16},
                {"Atlantis", "B", 1 | 255 << 8 | 1 << 16}, {data->countrys[0], "C", 1}};
  for (const Packed& p : packed) EXPECT_EQ(Board::Context(p.country, p.class_), p.context) << p.country;

  // What a row of each kind shows as its country and class.
  struct Shown {
    // An empty country in this table stands for the third country of the asset, whose name is
    // known only at run time.
    int type;
    const char* metadata;
    uint64_t context;
    const char* country;
    const char* class_;
  } shown[] = {{1, "v1_KR_A", 0, "KR", "A"},     {0, "v1__", 0, "World", "?"},  {1, "v2_KR_A", 0, "World", "?"},
               {1, "KR", 0, "World", "?"},        {2, "", 1 | 2 << 8 | 3 << 16, "", "S"},
               {2, "", 1 | 255 << 8, "World", "C"}, {2, "", 2 | 1 << 8, "World", "?"}};
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.metadata);
    // AddRow asks for the service type while it builds a row, so the type must be set before
    // BuildShow runs.
    UseServiceSettings(dataDir, {{"gameService", {{"type", s.type}}}});
    Board board("b");
    board.datas = {Row(1, "p1", 70, s.metadata)};
    board.datas[0].context = s.context;
    board.BuildShow();
    EXPECT_EQ(board.showDatas[0].country, std::string(s.country).empty() ? third : s.country);
    EXPECT_EQ(board.showDatas[0].class_, s.class_);
  }
  GameData::AllocInstance(nullptr);
}

// The results start out opposite to what is expected, so a callback that is not called fails the
// test too.
TEST_F(LeaderboardTest, SignedOutEveryRequestAnswersAndNothingWaits) {
  ASSERT_FALSE(GameServiceHelper::isAuthenticated());
  EXPECT_EQ(GameServiceHelper::gameServiceType(), 1);
  int heard = 0;
  bool login = true;
  GameServiceHelper::Login([&](bool ok) { ++heard, login = ok; });
  EXPECT_EQ(heard, 0) << "a sign-in answers on the next frame";
  Step(2);
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(login);
  bool loaded = true;
  uint64_t count = 9;
  size_t rows = 9;
  // No frame is stepped before the checks: signed out, the request has to answer within the call.
  GameServiceHelper::LoadScoresRequest("b", 10, 7, [&](bool ok, uint64_t n, const std::vector<LeaderboardData>& r) {
    loaded = ok, count = n, rows = r.size();
  });
  EXPECT_FALSE(loaded);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(rows, 0u);
  Board board("b");
  EXPECT_FALSE(board.isLoadScores());
  EXPECT_FALSE(board.isConnect());
  // The load begun by the constructor has been answered already, which brings the count back to 0.
  EXPECT_EQ(board.loadScoresCallCount(), 0) << "no retry while signed out";
  bool reported = true;
  board.ReportScore("KR", "A", 61.5f, [&](bool ok) { reported = ok; });
  EXPECT_FALSE(reported);
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/leaderboards.json"));
  // A service of a kind the boards do not know still answers a report.
  UseServiceSettings(dataDir, {{"gameService", {{"localProfile", true}, {"type", 7}}}});
  GameServiceHelper::Login(nullptr);
  reported = true;
  // ReportScore tests the service type before it sends anything, so type 7 gets its answer at
  // once.
  board.ReportScore("KR", "A", 61.5f, [&](bool ok) { reported = ok; });
  EXPECT_FALSE(reported);
}

// Ada's 61.5 beats the rival's 62.0 and takes rank 1. The board learns this only from the load
// that follows the report.
TEST_F(LeaderboardTest, TheLocalProfileKeepsTheBestTimePerPlayerAndTheBoardShowsIt) {
  WriteBoards({{"wr-1", {{{"playerId", "rival"}, {"playerName", "Bo"}, {"value", 62.0}, {"metadata", "v1_JP_S"}}}}});
  SignIn();
  Board board("wr-1");
  // No step is needed: the local profile answers the constructor's load before the constructor
  // returns.
  ASSERT_TRUE(board.isConnect());
  EXPECT_EQ(board.userData.rank, 0);
  EXPECT_EQ(board.showDatas[0].userName, "1. Bo");
  bool reported = false;
  board.ReportScore("KR", "A", 61.5f, [&](bool ok) { reported = ok; });
  EXPECT_TRUE(reported);
  EXPECT_EQ(board.userData.rank, 1);
  // The player had no rank before the report, and a first rank counts as an improvement.
  EXPECT_TRUE(board.isUserRankValueUp());
  EXPECT_EQ(board.playerCount, 2u);
  EXPECT_EQ(board.showSelectUserIndex, 0);
  EXPECT_EQ(board.showDatas[0].userName, "1. Ada");
  EXPECT_EQ(board.showDatas[0].totalLapTime, "01:01.500");
  EXPECT_EQ(board.showDatas[0].country, "KR");
  EXPECT_EQ(board.showDatas[1].class_, "S");
  // A slower time keeps the faster one, and the rows outlive the service.
  board.ReportScore("KR", "A", 70.0f, nullptr);
  // Shutting the services down and signing in again makes the new board depend on what was written
  // to disk, not on rows held in memory.
  PlatformServices::Shutdown();
  GameServiceHelper::Login(nullptr);
  Board again("wr-1");
  EXPECT_EQ(again.userData.rank, 1);
  EXPECT_FLOAT_EQ(again.userData.value, 61.5f);
  auto reports = Lines("game-service", "report");
  ASSERT_EQ(reports.size(), 2u);
  // Both reports are logged, but only the faster time is marked as kept.
  EXPECT_TRUE(reports[0]["kept"].get<bool>());
  EXPECT_FALSE(reports[1]["kept"].get<bool>());
  // An achievement's progress is kept beside the boards.
  bool achieved = false;
  GameServiceHelper::SetAchievement("first-win", 1, [&](bool ok) { achieved = ok; });
  EXPECT_TRUE(achieved);
  nlohmann::json kept;
  std::ifstream(dataDir + "/achievements.json") >> kept;
  EXPECT_EQ(kept["achievements"]["first-win"]["progress"], 1.0);
}

TEST_F(LeaderboardTest, TheAchievementsMessageListsTheSignedInPlayersProgressFromTheLocalFile) {
  GameServiceHelper::ShowAchievementsUI();
  Step(2);
  EXPECT_EQ(engine::FindObjectOfType<UI_Popup>(), nullptr) << "signed out: nothing opens";
  SignIn();
  GameServiceHelper::SetAchievement("first-win", 1, nullptr);
  GameServiceHelper::SetAchievement("ten-races", 0.4, nullptr);
  // Another player's entry in the same file is not ours to show.
  nlohmann::json kept;
  // The file is read after both achievements have been set and written back with a third entry, so
  // the message must filter by player as it reads.
  std::ifstream(dataDir + "/achievements.json") >> kept;
  kept["achievements"]["someone-else"] = {{"progress", 1.0}, {"player", "other"}};
  std::ofstream(dataDir + "/achievements.json") << kept.dump();
  GameServiceHelper::ShowAchievementsUI();
  Step(2);
  UI_Popup* popup = engine::FindObjectOfType<UI_Popup>();
  ASSERT_TRUE(popup && popup->UI_contents);
  // Progress is stored as a fraction and shown in percent: 0.4 becomes 40%.
  EXPECT_EQ(popup->UI_contents->text(), "first-win  100%\nten-races  40%");
  EXPECT_EQ(Lines("game-service", "loadAchievements").size(), 1u);
  EXPECT_EQ(GameServiceHelper::AchievementsText({}), "No achievements yet.");
}

// The unreadable file makes the load fail, and the report must fail as well. Starting afresh with
// an empty table would wipe out the stored times, so the text is compared afterwards.
TEST_F(LeaderboardTest, AFileThatDoesNotReadIsNeverOverwritten) {
  SignIn();
  std::ofstream(dataDir + "/leaderboards.json") << "{ not json";
  Board board("wr-1");
  EXPECT_FALSE(board.isConnect());
  bool reported = true;
  board.ReportScore("KR", "A", 61.5f, [&](bool ok) { reported = ok; });
  EXPECT_FALSE(reported);
  std::string text;
  std::ifstream in(dataDir + "/leaderboards.json");
  std::getline(in, text);
  EXPECT_EQ(text, "{ not json");
}

// The refresh counts the game clock, whose frame step is capped at 1/60 s.
TEST_F(LeaderboardTest, TheLobbyRefreshLoadsBoardsThatNeverConnectedThenSlowsDown) {
  LeaderboardHelper* helper = LeaderboardHelper::instance();
  ASSERT_TRUE(helper);
  helper->Initialize();
  // Created while signed out, the board fails its first load without using a retry, so only the
  // timed refresh can connect it later.
  auto board = helper->NewLeaderboard("wr-1");
  EXPECT_FALSE(board->isConnect()) << "signed out at creation";
  SignIn();
  WriteBoards({{"wr-1", {{{"playerId", "rival"}, {"playerName", "Bo"}, {"value", 62.0}}}}});
  // Ten seconds pass with the refresh off, and the board must stay unconnected although the player
  // is signed in.
  Step(600, 1.0 / 60);
  EXPECT_FALSE(board->isConnect()) << "no refresh outside the lobby";
  helper->set_autoUpdate(true);
  // Switching the refresh on restarted the timer: 1790 frames are about 29.8 s, just short of the
  // 30 s interval. The 20 frames after them bring it to about 30.2 s.
  Step(1790, 1.0 / 60);
  EXPECT_FALSE(board->isConnect());
  Step(20, 1.0 / 60);
  EXPECT_TRUE(board->isConnect());
  EXPECT_TRUE(board->isChange());
  EXPECT_FALSE(board->isChange()) << "read once";
  // Another 30.3 s reach the second refresh, the first to find every board connected, and that one
  // raises the interval to 120 s.
  Step(1820, 1.0 / 60);
  EXPECT_FLOAT_EQ(helper->refreshInterval(), LeaderboardHelper::AUTO_UPDATE_TIME);
  helper->Initialize();
  EXPECT_EQ(helper->leaderboardCount(), 0u);
  EXPECT_FALSE(helper->autoUpdate());
}

}  // namespace
