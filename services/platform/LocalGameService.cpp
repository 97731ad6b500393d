/*
 * Keeps one player's achievements and board scores in JSON documents that are read from disk again
 * on each call. Both setters follow the same path: check the sign-in and the input, read the whole
 * document, change it in memory, then replace the file. The loaders read the same files and filter
 * or rank what they find, so sign-in is the only state carried between calls. Input that is
 * refused or a file that does not read ends the call before anything is written.
 */
#include "services/platform/LocalGameService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/io/File.h"
#include "services/platform/DataFileReader.h"

using Json = nlohmann::json;

// The log is built from the member dataDir_, since the parameter has already been moved from. This
// works because dataDir_ is declared before log_ in the class.
LocalGameService::LocalGameService(std::string dataDir, GameServiceSettings settings, const ServiceClock& clock)
    : dataDir_(std::move(dataDir)), settings_(std::move(settings)),
      log_(std::make_unique<ServiceLog>(dataDir_, "game-service", clock)) {
  // Like a platform account already signed in on the device: the profile is there from the start.
  signedIn_ = settings_.localProfile;
}

bool LocalGameService::Login() {
  signedIn_ = settings_.localProfile;
  log_->Write("login", {{"success", signedIn_}});
  return signedIn_;
}

void LocalGameService::Logout() {
  if (signedIn_) log_->Write("logout");
  signedIn_ = false;
}

// A file that is not there yet also gives true. The callers index the document with operator[],
// which turns a null Json into an object, so a first run needs no separate case.
bool LocalGameService::ReadDocument(const std::string& path, Json& document) const {
  DataFileReader reader(path);
  // A file that does not read stays as it is: nothing is written over it.
  return reader.Open(document) != DataFileReader::State::Unreadable;
}

bool LocalGameService::WriteDocument(const std::string& path, const Json& document) const {
  if (engine::WriteFileReplacing(path, document.dump(1) + "\n")) return true;
  engine::Debug::LogWarning("Game service: cannot write " + path);
  return false;
}

// Progress only goes up: with 0.6 kept, a report of 0.4 stores 0.6 again, and 1.7 is clamped to
// 1.0. NaN is refused first because it would pass through the clamp and JSON has no way to hold
// it.
bool LocalGameService::SetAchievement(const std::string& achievementId, double progress) {
  if (!signedIn_ || achievementId.empty() || !std::isfinite(progress)) return false;
  const std::string path = dataDir_ + "/" + ACHIEVEMENTS_FILE;
  Json document;
  if (!ReadDocument(path, document)) return false;
  DataFileReader r(path);
  Json& all = document["achievements"];
  // Indexing a Json that is not an object by a string key throws, so a section of another type is
  // replaced by an empty object first.
  if (!all.is_object()) all = Json::object();
  Json& entry = all[achievementId];
  auto at = r.Enter("achievements"), in = r.Enter(achievementId);
  const double kept = r.Get(entry, "progress", 0.0);
  entry = {{"progress", std::max(kept, std::clamp(progress, 0.0, 1.0))}, {"player", settings_.playerId}};
  if (!WriteDocument(path, document)) return false;
  log_->Write("achievement", {{"id", achievementId}, {"progress", entry["progress"]}});
  return true;
}

std::vector<GameService::Achievement> LocalGameService::LoadAchievements() {
  std::vector<Achievement> out;
  Json document;
  if (!signedIn_ || !ReadDocument(dataDir_ + "/" + ACHIEVEMENTS_FILE, document)) return out;
  // A missing section becomes null here and fails the object test below, giving an empty list.
  // Only the local copy changes.
  const Json& all = document["achievements"];
  if (all.is_object())
    for (auto it = all.begin(); it != all.end(); ++it) {
      const Json& entry = it.value();
      if (!entry.is_object() || entry.value("player", "") != settings_.playerId) continue;
      auto progress = entry.find("progress");
      // The type is tested before the conversion because get throws on a value that is not a
      // number.
      if (progress == entry.end() || !progress->is_number() || !std::isfinite(progress->get<double>())) continue;
      out.push_back({it.key(), std::clamp(progress->get<double>(), 0.0, 1.0)});
    }
  log_->Write("loadAchievements", {{"count", out.size()}});
  return out;
}

// Lower is better. With 62.5 kept, a report of 64 leaves the file untouched, logs "kept" as false
// and still returns true, as true means the report was accepted.
bool LocalGameService::ReportScore(double score, const std::string& board, const std::string& metadata,
                                   uint64_t context) {
  if (!signedIn_ || board.empty() || !std::isfinite(score) || score < 0) {
    log_->Write("report", {{"board", board}, {"success", false}});
    return false;
  }
  const std::string path = dataDir_ + "/" + LEADERBOARDS_FILE;
  Json document;
  if (!ReadDocument(path, document)) return false;
  Json& boards = document["boards"];
  if (!boards.is_object()) boards = Json::object();
  Json& rows = boards[board];
  if (!rows.is_array()) rows = Json::array();
  DataFileReader r(path);
  auto at = r.Enter("boards"), in = r.Enter(board);
  // Points into rows, so rows must not grow while it is in use. The push_back below runs only when
  // it is null.
  Json* mine = nullptr;
  for (size_t i = 0; i < rows.size(); ++i) {
    auto row = r.Enter(i);
    if (r.Text(rows[i], "playerId") == settings_.playerId) mine = &rows[i];
  }
  const Json fresh = {{"playerId", settings_.playerId}, {"playerName", settings_.playerName}, {"value", score},
                      {"metadata", metadata}, {"context", context}};
  bool better = true;
  if (!mine)
    rows.push_back(fresh);
  else if (score < r.Get(*mine, "value", static_cast<double>(INFINITY)))
    *mine = fresh;
  else
    better = false;
  if (better && !WriteDocument(path, document)) return false;
  log_->Write("report", {{"board", board}, {"value", score}, {"kept", better}, {"success", true}});
  return true;
}

// Rows without a player id or a finite value are left out before ranking. NaN would also break the
// ordering the sort relies on.
std::vector<GameService::Score> LocalGameService::Ranked(DataFileReader& r, const Json& rows) const {
  std::vector<Score> out;
  r.ForEachElement(rows, [&](const Json& row) {
    Score s;
    if (!r.ExpectObject(row) || !r.Read(row, "value", s.value, engine::JsonReader::Required)) return;
    s.playerId = r.Text(row, "playerId");
    s.playerName = r.Text(row, "playerName");
    s.metadata = r.Text(row, "metadata");
    s.context = r.Get<uint64_t>(row, "context", 0);
    if (s.playerId.empty() || !std::isfinite(s.value)) return;
    out.push_back(std::move(s));
  });
  // Equal times still get separate ranks: 61.2, 61.2 and 63.0 become 1, 2 and 3, the lower player
  // id first.
  std::stable_sort(out.begin(), out.end(), [](const Score& a, const Score& b) {
    return a.value != b.value ? a.value < b.value : a.playerId < b.playerId;
  });
  for (size_t i = 0; i < out.size(); ++i) out[i].rank = static_cast<int>(i) + 1;
  return out;
}

// Returns the first `top` rows plus a window of `around` rows about the player. A board that does
// not exist yet is a success with no rows.
GameService::Scores LocalGameService::LoadScores(const std::string& board, int top, int around) {
  Scores result;
  Json document;
  const std::string path = dataDir_ + "/" + LEADERBOARDS_FILE;
  if (!signedIn_ || !ReadDocument(path, document)) {
    log_->Write("load", {{"board", board}, {"success", false}});
    return result;
  }
  DataFileReader r(path);
  std::vector<Score> ranked;
  if (const Json* boards = r.Find(document, "boards")) {
    auto at = r.Enter("boards");
    if (r.ExpectObject(*boards))
      if (const Json* rows = r.Find(*boards, board)) {
        auto in = r.Enter(board);
        ranked = Ranked(r, *rows);
      }
  }
  int player = -1;
  for (size_t i = 0; i < ranked.size(); ++i)
    if (ranked[i].playerId == settings_.playerId) player = static_cast<int>(i);
  // The centred window starts half of it above the player and keeps its size near either end.
  int first = player < 0 ? 0 : std::max(0, player - around / 2);
  // With 10 rows, around 5 and the player at index 9, first starts at 7 and is pulled back to 5,
  // giving indices 5 to 9. With only 3 rows the limit is -2, and the outer max brings it to 0.
  first = std::max(0, std::min(first, static_cast<int>(ranked.size()) - around));
  for (size_t i = 0; i < ranked.size(); ++i) {
    const int at = static_cast<int>(i);
    // One pass with an "or" takes a row once even when the top and the window overlap. An unranked
    // player gets the top rows alone.
    if (at < top || (player >= 0 && at >= first && at < first + around)) result.rows.push_back(ranked[i]);
  }
  result.success = true;
  // Counts the whole ranked board, not only the rows returned.
  result.playerCount = ranked.size();
  log_->Write("load", {{"board", board}, {"rows", result.rows.size()}, {"success", true}});
  return result;
}
