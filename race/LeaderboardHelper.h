// The world-record leaderboards over the platform game service, which this
// build does not have: the service object only keeps one leaderboard record
// per id, and the state of updates that nothing starts.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

class LeaderboardHelper : public SingletonComponent<LeaderboardHelper> {
 public:
  // One leaderboard of the game service.
  class Leaderboard {
   public:
    // The player's row: rank (0 or less: not ranked) and time.
    struct UserData {
      int rank = 0;
      float time = 0;
    };
    explicit Leaderboard(std::string id_) : id(std::move(id_)) {}
    std::string id;
    UserData userData, keepUserData, beforeUserData;
    // The player's rank or time is better than the one kept before the report.
    bool isUserRankValueUp() const {
      if (userData.rank <= 0) return false;
      if (keepUserData.rank <= 0) return true;
      return userData.rank < keepUserData.rank ||
             (userData.rank == keepUserData.rank && userData.time < keepUserData.time);
    }
    // Reports a race time; onResult always hears once, false when there is
    // no game service to take it (as in this build).
    void ReportScore(float time, const std::string& country, const std::string& class_,
                     const std::function<void(bool)>& onResult);
  };

  // Made on first use as a scene object named after the class, kept across scene loads.
  static LeaderboardHelper* instance();
  // Stops the automatic updates, restarts their interval, forgets every
  // loaded leaderboard and drops a pending score request.
  void Initialize();
  bool autoUpdate() const { return _autoUpdate; }
  void set_autoUpdate(bool value) { _autoUpdate = value; }
  bool scoreRequestPending() const { return _scoreRequestPending; }
  size_t leaderboardCount() const { return _leaderboards.size(); }
  // A new leaderboard for the id, replacing any earlier one of that id.
  std::shared_ptr<Leaderboard> NewLeaderboard(const std::string& id);
  // The leaderboard of the id, or null.
  std::shared_ptr<Leaderboard> Find(const std::string& id) const;

 private:
  std::vector<std::shared_ptr<Leaderboard>> _leaderboards;
  bool _autoUpdate = false;
  float _autoUpdateTimer = 0;
  bool _scoreRequestPending = false;
  static inline engine::Ref<LeaderboardHelper> _instance;
};
