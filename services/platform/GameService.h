// What the game asks of a platform game service: sign-in, achievements and
// leaderboards of race times (lower is better). Answers are given at once on
// the calling thread; the game's facade decides when its callers hear them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class GameService {
 public:
  // One leaderboard row as the service keeps it.
  struct Score {
    std::string playerId, playerName;
    int rank = 0;
    double value = 0;
    std::string metadata;
    uint64_t context = 0;
  };
  struct Scores {
    bool success = false;
    uint64_t playerCount = 0;
    std::vector<Score> rows;  // by rank, ascending
  };

  // One achievement and its progress, 0 to 1.
  struct Achievement {
    std::string id;
    double progress = 0;
  };

  virtual ~GameService() = default;
  // 0 and 1: services with score metadata texts; 2: one with packed score contexts.
  virtual int serviceType() const = 0;
  virtual bool Login() = 0;
  virtual void Logout() = 0;
  virtual bool isAuthenticated() const = 0;
  virtual std::string playerId() const = 0;
  virtual std::string playerName() const = 0;
  virtual bool SetAchievement(const std::string& achievementId, double progress) = 0;
  virtual bool ReportScore(double score, const std::string& board, const std::string& metadata, uint64_t context) = 0;
  // The `top` first ranks and `around` ranks centred on the signed-in player.
  virtual Scores LoadScores(const std::string& board, int top, int around) = 0;
  // The signed-in player's achievements, by id; none when signed out.
  virtual std::vector<Achievement> LoadAchievements() { return {}; }
};
