/*
 * Wraps the requested board number into the list, paints what is already held for that board and
 * asks for its scores unless a load is running. Fill takes no arguments and reads the data afresh
 * through the board number, so a late answer paints the board now on screen, not the one it was
 * asked for.
 */
#include "race/UI_Leaderboard.h"

#include "app/GameData.h"
#include "engine/scene/Content.h"
#include "race/LeaderboardHelper.h"
#include "ui/ShowTool.h"

REGISTER_COMPONENT(UI_Leaderboard);

void UI_Leaderboard::Show(int index) {
  GameData* data = GameData::Current();
  const int count = data ? static_cast<int>(data->worldRecordDatas.size()) : 0;
  // The remainder of a negative number is negative, so the count is added before the second
  // remainder. With 5 boards, -1 gives -1, then 4, and stays 4; 5 wraps to 0.
  board = count > 0 ? (index % count + count) % count : 0;
  Fill();
  LeaderboardHelper::Leaderboard* shown =
      count > 0 ? data->worldRecordDatas[static_cast<size_t>(board)].leaderboard.get() : nullptr;
  if (!shown || shown->isLoadScores()) return;
  // The answer may come after the screen has gone, so the callback tests this reference.
  engine::Ref<UI_Leaderboard> self(this);
  shown->LoadScores([self](bool) {
    if (UI_Leaderboard* screen = self.get()) screen->Fill();
  });
}

void UI_Leaderboard::Fill() {
  GameData* data = GameData::Current();
  const int count = data ? static_cast<int>(data->worldRecordDatas.size()) : 0;
  const GameData::WorldRecordData* race = count > 0 ? &data->worldRecordDatas[static_cast<size_t>(board)] : nullptr;
  LeaderboardHelper::Leaderboard* shown = race ? race->leaderboard.get() : nullptr;
  ShowTool::SetText(UI_title.get(), race ? race->title : std::string());
  ShowTool::SetText(UI_players.get(), shown ? std::to_string(shown->playerCount) + " PLAYERS" : std::string());
  const bool empty = !shown || shown->isEmptyShow;
  if (UI_empty) UI_empty->SetActive(empty);
  for (size_t i = 0; i < UI_rows.size(); ++i) {
    Row& row = UI_rows[i];
    // A row beyond the loaded scores gets null here and empty texts below, which clears what the
    // board before left in it.
    const LeaderboardHelper::Leaderboard::ShowData* d =
        shown && i < shown->showDatas.size() ? &shown->showDatas[i] : nullptr;
    ShowTool::SetText(row.userName.get(), d ? d->userName : std::string());
    ShowTool::SetText(row.country.get(), d ? d->country : std::string());
    ShowTool::SetText(row.class_.get(), d ? d->class_ : std::string());
    ShowTool::SetText(row.totalLapTime.get(), d ? d->totalLapTime : std::string());
    if (row.mine) row.mine->SetActive(shown && shown->showSelectUserIndex == static_cast<int>(i));
  }
}
