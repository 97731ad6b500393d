#include "race/LeaderboardHelper.h"

#include <algorithm>

#include "engine/scene/Content.h"
#include "race/GameServiceHelper.h"

REGISTER_COMPONENT(LeaderboardHelper);

LeaderboardHelper* LeaderboardHelper::instance() { return InstanceOf(_instance, nullptr, true); }

void LeaderboardHelper::Initialize() {
  _autoUpdate = false;
  _autoUpdateTimer = 0;
  _leaderboards.clear();
  _scoreRequestPending = false;
}

std::shared_ptr<LeaderboardHelper::Leaderboard> LeaderboardHelper::NewLeaderboard(const std::string& id) {
  std::erase_if(_leaderboards, [&id](const std::shared_ptr<Leaderboard>& l) { return l->id == id; });
  _leaderboards.push_back(std::make_shared<Leaderboard>(id));
  return _leaderboards.back();
}

std::shared_ptr<LeaderboardHelper::Leaderboard> LeaderboardHelper::Find(const std::string& id) const {
  for (const auto& l : _leaderboards)
    if (l->id == id) return l;
  return nullptr;
}

void LeaderboardHelper::Leaderboard::ReportScore(float, const std::string&, const std::string&,
                                                 const std::function<void(bool)>& onResult) {
  if (onResult) onResult(GameServiceHelper::isAuthenticated());
}
