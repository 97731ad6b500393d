/*
 * Keeps a map of boards by id and reloads them on a timer. A board starts loading when it is
 * built; each answer passes through OnLoaded, which sorts the rows, finds the player's and has
 * BuildShow rebuild the display rows. ReportScore sends a time and then loads again, so its result
 * appears by the same path. Answers may come within the request call or later, so callbacks hold a
 * weak reference to _alive and test it before touching the board.
 */
#include "race/LeaderboardHelper.h"

#include <algorithm>

#include "app/GameData.h"
#include "core/CTime.h"
#include "core/RunOnGameThread.h"
#include "engine/scene/Content.h"
#include "race/GameServiceHelper.h"

REGISTER_COMPONENT(LeaderboardHelper);

namespace {
// Empty parts are kept: "v1__" gives "v1" and two empty strings, and an empty text gives one empty
// part.
std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == at)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}
}  // namespace

LeaderboardHelper* LeaderboardHelper::instance() { return InstanceOf(_instance, nullptr, true); }

void LeaderboardHelper::Initialize() {
  _autoUpdate = false;
  _autoUpdateTimeCount = TimeCount(AUTO_UPDATE_TIME_WHEN_ALL_CONNECT, false);
  _allConnect = false;
  _leaderboards.clear();
  GameServiceHelper::CancelLoadScoresRequest();
}

void LeaderboardHelper::set_autoUpdate(bool value) {
  _autoUpdate = value;
  if (value) _autoUpdateTimeCount.Reset(false);
}

// A caller still holding the replaced board keeps it alive, but Update no longer reloads it.
std::shared_ptr<LeaderboardHelper::Leaderboard> LeaderboardHelper::NewLeaderboard(const std::string& leaderboardID) {
  _leaderboards.erase(leaderboardID);
  auto board = std::make_shared<Leaderboard>(leaderboardID);
  _leaderboards[leaderboardID] = board;
  return board;
}

std::shared_ptr<LeaderboardHelper::Leaderboard> LeaderboardHelper::Find(const std::string& leaderboardID) const {
  auto it = _leaderboards.find(leaderboardID);
  return it == _leaderboards.end() ? nullptr : it->second;
}

void LeaderboardHelper::Update() {
  if (!_autoUpdate) return;
  CTime* clock = CTime::instance();
  if (!_autoUpdateTimeCount.Update(clock ? clock->deltaTime() : 0) || !GameServiceHelper::isAuthenticated()) return;
  if (_allConnect) {
    for (auto& [id, board] : _leaderboards)
      if (!board->isLoadScores()) board->LoadScores(nullptr);
    return;
  }
  // Assumed true until an unconnected board is met. The slower interval therefore begins at the
  // first refresh that finds every board connected, not at the one whose loads connect them. An
  // empty map passes as well.
  _allConnect = true;
  for (auto& [id, board] : _leaderboards) {
    if (board->isConnect()) continue;
    _allConnect = false;
    if (!board->isLoadScores()) board->LoadScores(nullptr);
  }
  if (_allConnect) _autoUpdateTimeCount.checkTime = AUTO_UPDATE_TIME;
}

// ------------------------------------------------------------------ one board

LeaderboardHelper::Leaderboard::Leaderboard(std::string id) : ID(std::move(id)) {
  BuildShow();
  isEmptyShow = true;
  LoadScores(nullptr);
}

// Reading clears the change, so two readers of one board would take it from each other. _update
// catches a load that began and ended between two reads and left the flags as they were.
bool LeaderboardHelper::Leaderboard::isChange() {
  const bool changed = state.value != _beforeState || _update;
  _update = false;
  _beforeState = state.value;
  return changed;
}

// Rank 0 means not ranked, so going from 0 to 8 counts as up, as does 5 to 3; 3 to 3 does not.
bool LeaderboardHelper::Leaderboard::isUserRankUp() const {
  if (userData.rank <= 0) return false;
  return beforeUserData.rank <= 0 || userData.rank < beforeUserData.rank;
}

// Values are race times, so the smaller one is better.
bool LeaderboardHelper::Leaderboard::isUserValuekUp() const {
  if (userData.rank <= 0) return false;
  return beforeUserData.rank <= 0 || userData.value < beforeUserData.value;
}

bool LeaderboardHelper::Leaderboard::isUserRankValueUp() const {
  if (userData.rank <= 0) return false;
  return beforeUserData.rank <= 0 || userData.rank < beforeUserData.rank || userData.value < beforeUserData.value;
}

void LeaderboardHelper::Leaderboard::LoadScores(const std::function<void(bool)>& onResult) {
  // Loads can overlap: the first sets the flag and only the last answer removes it.
  if (++_loadScoresCallCount == 1) state.Set(STATE_LOAD_SCORES);
  // The board may go (a reset of the helper) before a late answer.
  std::weak_ptr<bool> alive = _alive;
  GameServiceHelper::LoadScoresRequest(
      ID, TOP_SCORES_ROW_COUNT, PLAYER_CENTERED_ROW_COUNT,
      [this, alive, onResult](bool success, uint64_t count, const std::vector<LeaderboardData>& rows) {
        if (alive.expired()) return;
        OnLoaded(success, count, rows, onResult);
      });
}

void LeaderboardHelper::Leaderboard::OnLoaded(bool success, uint64_t count, const std::vector<LeaderboardData>& rows,
                                              const std::function<void(bool)>& onResult) {
  if (--_loadScoresCallCount <= 0) {
    _loadScoresCallCount = 0;
    state.Remove(STATE_LOAD_SCORES);
  }
  if (success) {
    datas = rows;
    // BuildShow takes rows from the front and relies on rising ranks. Rows of equal rank keep the
    // order they came in.
    std::stable_sort(datas.begin(), datas.end(),
                     [](const LeaderboardData& a, const LeaderboardData& b) { return a.rank < b.rank; });
    playerCount = count;
    const std::string& me = GameData::ID();
    const LeaderboardData* mine = nullptr;
    for (const LeaderboardData& row : datas)
      if (!mine && !me.empty() && row.ID == me) mine = &row;
    // The old row must be saved before it is overwritten. With no row of the player's, mine is
    // null and Copy resets userData to rank 0.
    beforeUserData.Copy(&userData);
    userData.Copy(mine);
    BuildShow();
    _update = true;
    state.Set(STATE_CONNECT);
    if (onResult) onResult(true);
    return;
  }
  if (onResult) onResult(false);
  // Only a board that has never connected retries, and its five retries are for its whole life,
  // not for each load. The caller has already heard the failure, so the retry carries no callback.
  if (_retryConnectCountWhenFail > 0 && GameServiceHelper::isAuthenticated() && !isConnect()) {
    --_retryConnectCountWhenFail;
    LoadScores(nullptr);
  }
}

void LeaderboardHelper::Leaderboard::AddRow(const LeaderboardData& row, int at) {
  ShowData& show = showDatas[static_cast<size_t>(at)];
  show.userName = std::to_string(row.rank) + ". " + row.userName;
  show.totalLapTime = GameServiceHelper::ToLeaderboardTimeString(row.value);
  const int type = GameServiceHelper::gameServiceType();
  if (type == 0 || type == 1) {
    std::vector<std::string> parts = Split(row.metadata, '_');
    if (parts.size() >= 3 && parts[0] == LOAD_SCORE_METADATA_VERSION) {
      show.country = parts[1].empty() ? "World" : parts[1];
      show.class_ = parts[2].empty() ? "?" : parts[2];
    } else {
      show.country = "World";
      show.class_ = "?";
    }
  } else if (type == 2) {
    // The low byte is the version, the next the country index, the third the class: 1 | 2 << 8 | 3
    // << 16 reads as version 1, country 2, class 3.
    if ((row.context & 0xff) == static_cast<uint64_t>(LOAD_SCORE_CONTEXT_VERSION)) {
      GameData* data = GameData::Current();
      const size_t country = (row.context >> 8) & 0xff;
      show.country = data && country < data->countrys.size() ? data->countrys[country] : "World";
      show.class_ = GameData::IntToClass(static_cast<int>((row.context >> 16) & 0xff));
    } else {
      show.country = "World";
      show.class_ = "?";
    }
  }
  if (!GameData::ID().empty() && row.ID == GameData::ID()) showSelectUserIndex = at;
}

// Below rank 10 the first ten rows are shown as they come. From rank 10 on, F is the lowest rank
// shown after the gap: for rank 25 it is 22, giving 22 to 25, or 23 if a row of rank 26 exists,
// giving 23 to 26.
void LeaderboardHelper::Leaderboard::BuildShow() {
  if (showDatas.size() != static_cast<size_t>(TOTAL_VIEW_RANK_COUNT)) showDatas = ShowData::GetArray(TOTAL_VIEW_RANK_COUNT);
  showSelectUserIndex = -1;
  int at = 0;
  bool added = false;
  const int R = userData.rank;
  int F = 0;
  size_t next = 0;
  if (R >= TOTAL_VIEW_RANK_COUNT) {
    for (; next < datas.size() && at < TOP_VIEW_RANK_COUNT; ++next, ++at) {
      AddRow(datas[next], at);
      added = true;
    }
    ShowData& gap = showDatas[static_cast<size_t>(at++)];
    gap = ShowData();
    gap.totalLapTime = "\xC2\xB7\xC2\xB7\xC2\xB7";
    F = R - ELSE_VIEW_RANK_COUNT + 1;
    for (const LeaderboardData& row : datas)
      if (row.rank == R + 1) {
        ++F;
        break;
      }
    // The scan starts over from the first row; F is at least 7 here, so ranks 1 to 5 are not shown
    // twice.
    next = 0;
  }
  for (; next < datas.size() && at < TOTAL_VIEW_RANK_COUNT; ++next) {
    if (datas[next].rank < F) continue;
    AddRow(datas[next], at++);
    added = true;
  }
  for (; at < TOTAL_VIEW_RANK_COUNT; ++at) {
    ShowData& empty = showDatas[static_cast<size_t>(at)];
    empty = ShowData();
    empty.totalLapTime = GameServiceHelper::text_leaderboardEmptyTime;
  }
  isEmptyShow = !added;
}

std::string LeaderboardHelper::Leaderboard::Metadata(const std::string& country, const std::string& motorbikeClass) {
  return LOAD_SCORE_METADATA_VERSION + "_" + country + "_" + motorbikeClass;
}

// A country not in the list leaves index at -1, which the mask turns into 255.
uint64_t LeaderboardHelper::Leaderboard::Context(const std::string& country, const std::string& motorbikeClass) {
  GameData* data = GameData::Current();
  int index = -1;
  if (data)
    for (size_t i = 0; i < data->countrys.size(); ++i)
      if (data->countrys[i] == country) {
        index = static_cast<int>(i);
        break;
      }
  const uint64_t countryByte = static_cast<uint64_t>(index) & 0xff;
  const uint64_t classByte = static_cast<uint64_t>(GameData::ClassToInt(motorbikeClass)) & 0xff;
  return static_cast<uint64_t>(LOAD_SCORE_CONTEXT_VERSION) | countryByte << 8 | classByte << 16;
}

// onResult hears true only when both the report and the following load succeed. If the board goes
// before the answer or during the half-second wait, onResult is not called at all.
void LeaderboardHelper::Leaderboard::ReportScore(const std::string& country, const std::string& motorbikeClass,
                                                 float score, const std::function<void(bool)>& onResult) {
  const int type = GameServiceHelper::gameServiceType();
  if (type != 0 && type != 1 && type != 2) {
    // No service of a known kind to take it: the caller still hears an answer.
    if (onResult) onResult(false);
    return;
  }
  const bool packed = type == 2;
  std::weak_ptr<bool> alive = _alive;
  GameServiceHelper::ReportScore(
      score, ID, packed ? std::string() : Metadata(country, motorbikeClass),
      packed ? Context(country, motorbikeClass) : 0, [this, alive, packed, onResult](bool success) {
        if (alive.expired()) return;
        if (!success) {
          if (onResult) onResult(false);
          return;
        }
        if (!packed) return LoadScores(onResult);
        RunOnGameThread::Run(
            [this, alive, onResult] {
              if (!alive.expired()) LoadScores(onResult);
            },
            0.5f);
      });
}
