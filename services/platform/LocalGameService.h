// The local stand-in of the platform game service. Off by default: nobody is
// signed in and nothing is kept. With "localProfile" on in the "gameService"
// section of services.json, one local player is signed in from the start
// (as a device's platform account is) and again by each sign-in, each board
// keeps the best (lowest) time of each player in "leaderboards.json" and each
// achievement its progress in "achievements.json", both in the data folder.
// What it did goes to service-log/game-service.jsonl. A file that does not
// read is logged and never overwritten, so nothing in it is lost.
#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/platform/DataFileReader.h"
#include "services/platform/GameService.h"
#include "services/platform/ServiceClock.h"
#include "services/platform/ServiceLog.h"

struct GameServiceSettings {
  bool localProfile = false;
  int type = 1;
  std::string playerId = "local-player";
  std::string playerName = "Rider";
};

class LocalGameService : public GameService {
 public:
  static constexpr const char* LEADERBOARDS_FILE = "leaderboards.json";
  static constexpr const char* ACHIEVEMENTS_FILE = "achievements.json";

  LocalGameService(std::string dataDir, GameServiceSettings settings, const ServiceClock& clock);

  int serviceType() const override { return settings_.type; }
  bool Login() override;
  void Logout() override;
  bool isAuthenticated() const override { return signedIn_; }
  std::string playerId() const override { return signedIn_ ? settings_.playerId : std::string(); }
  std::string playerName() const override { return signedIn_ ? settings_.playerName : std::string(); }
  bool SetAchievement(const std::string& achievementId, double progress) override;
  bool ReportScore(double score, const std::string& board, const std::string& metadata, uint64_t context) override;
  Scores LoadScores(const std::string& board, int top, int around) override;
  // What "achievements.json" keeps for the signed-in player.
  std::vector<Achievement> LoadAchievements() override;

  const GameServiceSettings& settings() const { return settings_; }

 private:
  // The file's document, or false (logged) when it exists and does not read as an object.
  bool ReadDocument(const std::string& path, nlohmann::json& document) const;
  bool WriteDocument(const std::string& path, const nlohmann::json& document) const;
  // The rows of a board, ordered by time (then by player id) and ranked from 1.
  std::vector<Score> Ranked(DataFileReader& r, const nlohmann::json& rows) const;

  std::string dataDir_;
  GameServiceSettings settings_;
  std::unique_ptr<ServiceLog> log_;
  bool signedIn_ = false;
};
