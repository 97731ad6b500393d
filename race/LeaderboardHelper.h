// The world-record leaderboards, one per world-record race, over the game
// service: each loads its top rows and the rows around the player, finds the
// player's row and remembers the one before it, turns the rows into ten
// display rows (the top ten, or the top five, a gap and four rows around the
// player), reports race times with the player's country and motorbike class,
// and is refreshed on a timer while the lobby is open and the player is
// signed in.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Flag.h"
#include "core/SingletonComponent.h"
#include "core/TimeCount.h"
#include "engine/core/Ref.h"
#include "race/LeaderboardData.h"

class LeaderboardHelper : public SingletonComponent<LeaderboardHelper> {
 public:
  static constexpr int RETRY_CONNECT_COUNT_WHEN_FAIL = 5;
  static constexpr float AUTO_UPDATE_TIME_WHEN_ALL_CONNECT = 30;
  static constexpr float AUTO_UPDATE_TIME = 120;
  static constexpr int TOTAL_VIEW_RANK_COUNT = 10;
  static constexpr int TOP_VIEW_RANK_COUNT = 5;
  static constexpr int ELSE_VIEW_RANK_COUNT = 4;
  static constexpr int TOP_SCORES_ROW_COUNT = 10;
  static constexpr int PLAYER_CENTERED_ROW_COUNT = 7;
  static inline const std::string LOAD_SCORE_METADATA_VERSION = "v1";
  static constexpr int LOAD_SCORE_CONTEXT_VERSION = 1;

  // One board of the game service.
  class Leaderboard {
   public:
    static constexpr int STATE_LOAD_SCORES = 1;
    static constexpr int STATE_CONNECT = 2;
    // One display row.
    struct ShowData {
      std::string country, class_, userName, totalLapTime;
      static std::vector<ShowData> GetArray(int size) { return std::vector<ShowData>(static_cast<size_t>(size)); }
    };

    // Starts loading at once.
    explicit Leaderboard(std::string id);
    Leaderboard(const Leaderboard&) = delete;
    Leaderboard& operator=(const Leaderboard&) = delete;

    Flag state;
    std::string ID;
    uint64_t playerCount = 0;
    std::vector<LeaderboardData> datas;
    LeaderboardData userData, beforeUserData, keepUserData;
    std::vector<ShowData> showDatas = ShowData::GetArray(TOTAL_VIEW_RANK_COUNT);
    int showSelectUserIndex = -1;
    bool isEmptyShow = true;

    bool isConnect() const { return state.Check(STATE_CONNECT); }
    bool isLoadScores() const { return state.Check(STATE_LOAD_SCORES); }
    // True once after a change of state or a successful load since the last read.
    bool isChange();
    bool isUserRankUp() const;
    bool isUserValuekUp() const;
    bool isUserRankValueUp() const;

    void LoadScores(const std::function<void(bool)>& onResult);
    // Reports a race time; onResult hears whether it was stored and the board reloaded.
    void ReportScore(const std::string& country, const std::string& motorbikeClass, float score,
                     const std::function<void(bool)>& onResult);
    void BuildShow();
    int loadScoresCallCount() const { return _loadScoresCallCount; }

    // "v1_KR_A": the metadata of a score of the first two service types.
    static std::string Metadata(const std::string& country, const std::string& motorbikeClass);
    // The packed context of the third: version, country index and class, a byte each.
    static uint64_t Context(const std::string& country, const std::string& motorbikeClass);

   private:
    void OnLoaded(bool success, uint64_t count, const std::vector<LeaderboardData>& rows,
                  const std::function<void(bool)>& onResult);
    void AddRow(const LeaderboardData& row, int at);

    // Answers that arrive after the board is gone are dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _update = false;
    int _beforeState = 0;
    int _loadScoresCallCount = 0;
    int _retryConnectCountWhenFail = RETRY_CONNECT_COUNT_WHEN_FAIL;
  };

  // Made on first use as a scene object named after the class, kept across scene loads.
  static LeaderboardHelper* instance();
  // Stops the refresh, restarts its timer, forgets every board and drops a pending score request.
  void Initialize();
  bool autoUpdate() const { return _autoUpdate; }
  // Switching it on restarts the refresh timer.
  void set_autoUpdate(bool value);
  size_t leaderboardCount() const { return _leaderboards.size(); }
  float refreshInterval() const { return _autoUpdateTimeCount.checkTime; }
  // A new board for the id, replacing any earlier one of that id.
  std::shared_ptr<Leaderboard> NewLeaderboard(const std::string& leaderboardID);
  // The board of the id, or null.
  std::shared_ptr<Leaderboard> Find(const std::string& leaderboardID) const;

  void Update() override;

 private:
  std::map<std::string, std::shared_ptr<Leaderboard>> _leaderboards;
  bool _autoUpdate = false;
  TimeCount _autoUpdateTimeCount{AUTO_UPDATE_TIME_WHEN_ALL_CONNECT, false};
  bool _allConnect = false;
  static inline engine::Ref<LeaderboardHelper> _instance;
};
