// The one place through which the game talks to the platform game service:
// sign-in, achievements and world-record leaderboards. With the service's
// local profile off (the default) nobody is signed in, texts and pictures are
// empty, and every operation answers as signed out, so nothing waits for ever:
// a sign-in hears false on the next frame, a score report false and a score
// request (false, 0, no rows) at once.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "race/LeaderboardData.h"
#include "services/platform/GameService.h"

class GameServiceHelper {
 public:
  enum class GameServiceType { TestGameCenter = 0, GooglePlayGames = 1, ApplGameCenter = 2 };
  using ScoresCallback = std::function<void(bool, uint64_t, const std::vector<LeaderboardData>&)>;

  static inline const std::string text_leaderboardEmptyTime = "__:__.___";
  static inline const std::string text_login1, text_login2;
  static inline const std::string text_leaderboard1, text_leaderboard2, text_leaderboard3, text_leaderboard4,
      text_leaderboard5;
  static inline const std::string text_saveCloud1, text_saveCloud2, text_saveCloud3;
  static inline const std::string text_loadCloud1, text_loadCloud2, text_loadCloud3;
  // The game service's icon in the lobby's menu: a sprite of the widget atlas.
  static inline const std::string image_service = "Image - User (128)";
  static inline const std::string image_leaderboard;
  static inline const engine::Color image_color_service{0, 0, 0, 179 / 255.0f};

  static void Initialize();
  // Answers on the next frame.
  static void Login(const std::function<void(bool)>& onResult);
  static void Logout();
  static bool isAuthenticated();
  static int gameServiceType();
  static std::string ID();
  static std::string userName();
  static engine::Object* userImage() { return nullptr; }
  static bool isLoadScoresRequestProcess() { return false; }

  static void SetAchievement(const std::string& achievementID, double achievement,
                             const std::function<void(bool)>& onResult);
  // The service's achievements with their progress, in a message; nothing without a signed-in player.
  static void ShowAchievementsUI();
  // The text of that message: one line per achievement.
  static std::string AchievementsText(const std::vector<GameService::Achievement>& achievements);
  static void ReportScore(float score, const std::string& board, const std::function<void(bool)>& onResult) {
    ReportScore(score, board, std::string(), 0, onResult);
  }
  static void ReportScore(float score, const std::string& board, const std::string& metadata, uint64_t context,
                          const std::function<void(bool)>& onResult);
  static void LoadScoresRequest(const std::string& leaderboardID, int topScoresRowCount, int playerCenteredRowCount,
                                const ScoresCallback& onResult);
  static void LoadScores(const std::string& leaderboardID, int topScoresRowCount, int playerCenteredRowCount,
                         const ScoresCallback& onResult) {
    LoadScoresRequest(leaderboardID, topScoresRowCount, playerCenteredRowCount, onResult);
  }
  // Requests answer at once, so there is never one pending to drop.
  static void CancelLoadScoresRequest() {}
  // The service's board screen; nothing without a signed-in player.
  static void ShowLeaderboardUI();
  // "[hh:]mm:ss.fff": the hours only when above 0.
  static std::string ToLeaderboardTimeString(float time);

 private:
  static GameService& Service();
};
