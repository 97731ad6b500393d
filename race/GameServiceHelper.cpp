/*
 * Passes sign-in, achievement and score requests on to the platform's game service and turns its
 * answers into rows and texts for the game's screens. Nothing is stored here, so a question such
 * as whether a player is signed in goes to the service anew. Login hands its answer to the game
 * thread's queue, while the achievement and score requests call back before they return.
 */
#include "race/GameServiceHelper.h"

#include <cmath>

#include "core/RunOnGameThread.h"
#include "race/UI_Leaderboard.h"
#include "riding/ResultBoard.h"
#include "services/platform/PlatformServices.h"
#include "ui/UI_Popup.h"

GameService& GameServiceHelper::Service() { return PlatformServices::Get().gameService(); }

void GameServiceHelper::Initialize() {}

void GameServiceHelper::Login(const std::function<void(bool)>& onResult) {
  const bool success = Service().Login();
  if (!onResult) return;
  // The callback runs after Login has returned, so it and the result are captured by value;
  // references would dangle by then.
  RunOnGameThread::Run([onResult, success] { onResult(success); });
}

void GameServiceHelper::Logout() { Service().Logout(); }
bool GameServiceHelper::isAuthenticated() { return Service().isAuthenticated(); }
int GameServiceHelper::gameServiceType() { return Service().serviceType(); }
std::string GameServiceHelper::ID() { return Service().playerId(); }
std::string GameServiceHelper::userName() { return Service().playerName(); }

void GameServiceHelper::SetAchievement(const std::string& achievementID, double achievement,
                                       const std::function<void(bool)>& onResult) {
  const bool success = Service().SetAchievement(achievementID, achievement);
  // The caller hears the answer inside this call, unlike with Login, so its state must be ready
  // before it asks.
  if (onResult) onResult(success);
}

void GameServiceHelper::ReportScore(float score, const std::string& board, const std::string& metadata,
                                    uint64_t context, const std::function<void(bool)>& onResult) {
  const bool success = Service().ReportScore(score, board, metadata, context);
  if (onResult) onResult(success);
}

void GameServiceHelper::LoadScoresRequest(const std::string& leaderboardID, int topScoresRowCount,
                                          int playerCenteredRowCount, const ScoresCallback& onResult) {
  GameService::Scores scores = Service().LoadScores(leaderboardID, topScoresRowCount, playerCenteredRowCount);
  std::vector<LeaderboardData> rows;
  rows.reserve(scores.rows.size());
  for (const GameService::Score& s : scores.rows) {
    LeaderboardData row;
    row.ID = s.playerId;
    row.userName = s.playerName;
    row.rank = s.rank;
    row.value = static_cast<float>(s.value);
    // The text is made from the narrowed float, so the shown time and the row's value agree.
    row.formattedValue = ToLeaderboardTimeString(row.value);
    row.metadata = s.metadata;
    row.context = s.context;
    rows.push_back(std::move(row));
  }
  // A failed request is reported too, with whatever rows came back; the caller has to look at the
  // success flag first.
  if (onResult) onResult(scores.success, scores.playerCount, rows);
}

std::string GameServiceHelper::AchievementsText(const std::vector<GameService::Achievement>& achievements) {
  if (achievements.empty()) return "No achievements yet.";
  std::string text;
  for (const GameService::Achievement& a : achievements) {
    if (!text.empty()) text += "\n";
    // Progress is a share of 1 and is rounded to the nearest percent: 0.256 becomes 25.6 and shows
    // as 26%.
    text += a.id + "  " + std::to_string(static_cast<int>(std::lround(a.progress * 100))) + "%";
  }
  return text;
}

void GameServiceHelper::ShowAchievementsUI() {
  if (!isAuthenticated()) return;
  UI_Popup::ShowOK("ACHIEVEMENTS", AchievementsText(Service().LoadAchievements()), true, 0);
}

void GameServiceHelper::ShowLeaderboardUI() {
  if (isAuthenticated()) UI::Show<UI_Leaderboard>(nullptr);
}

std::string GameServiceHelper::ToLeaderboardTimeString(float time) { return ResultBoard::LapTime::ToString(time); }
