// The result screen's reward and record pages.
#include <string>

#include "app/GameData.h"
#include "core/Localization.h"
#include "core/UIToolkitSound.h"
#include "menus/LobbyMonitor.h"
#include "race/GamePlaying.h"
#include "race/GameServiceHelper.h"
#include "race/InGameManager.h"
#include "race/UI_Race.h"
#include "race/UI_InGame_Result.h"
#include "riding/MotorbikeController.h"
#include "ui/ShowTool.h"

namespace {
// Moves an object vertically in its parent's space and keeps x and z; a missing object is ignored.
// SetX does the same sideways.
void SetY(const engine::Ref<engine::GameObject>& go, float y) {
  if (!go) return;
  engine::Vector3 p = go->transform()->localPosition();
  go->transform()->set_localPosition({p.x, y, p.z});
}
void SetX(const engine::Ref<engine::GameObject>& go, float x) {
  if (!go) return;
  engine::Vector3 p = go->transform()->localPosition();
  go->transform()->set_localPosition({x, p.y, p.z});
}

// One column of the stored practice times: the first rows of the stored
// times, the row at `highlight` in red; rows beyond the stored ones show the
// empty time.
std::string PracticeColumn(const std::vector<ResultBoard::LapTime>& times, int highlight) {
  // With two stored times and highlight 1, row 1 is plain, row 2 is red and rows 3 to 9 show the
  // empty time. A highlight of -1, or one past the last row, colours nothing.
  std::string out;
  for (int i = 0; i < UI_InGame_Result::PRACTICE_ROWS; ++i) {
    if (i > 0) out += "\n";
    std::string row = std::to_string(i + 1) + ". " +
                      (i < static_cast<int>(times.size()) ? times[static_cast<size_t>(i)].sTime : std::string("__:__.___"));
    // The label reads the bracketed codes as colours; the closing one returns the following rows
    // to white.
    out += i == highlight ? "[FF1C1C]" + row + "[FFFFFF]" : row;
  }
  return out;
}
}  // namespace

// Also false while a parent is hidden, unlike the activeSelf test in UI_OnPageClick.
bool UI_InGame_Result::rewardShowing() const { return UI_reward.root && UI_reward.root->activeInHierarchy(); }

void UI_InGame_Result::ShowRewardRecord() {
  GameData* data = GameData::instance.get();
  GamePlaying* request = GamePlaying::instance();
  // Without the data or the request no page is built and no count-up starts.
  if (!data || !request) return;
  RewardBoard& board = UI_reward.board;
  board.Take(*data, false);
  // Written after Take so that the settlement's own coin figures are the ones shown, for example 0
  // after a campaign race.
  board.items[RewardBoard::Coin].change = _coinDifferent;
  board.items[RewardBoard::SpecialCoin].change = _specialCoinDifferent;
  for (auto& star : UI_reward.stars)
    if (star) star->duration = RewardBoard::ITEM_TWEENER_DURATION;
  for (RewardBoard::Item& item : board.items)
    if (item.tweener) item.tweener->duration = RewardBoard::ITEM_TWEENER_DURATION;
  board.ShowLevelStart(false);
  board.SetMileage(0);
  // A bike that has covered distance starts from its wear before the race. Otherwise the present
  // wear and the repair buttons are shown at once.
  if (board._mileageDifferent != 0) {
    board.ShowWearBefore();
  } else {
    board.HideDisabledRepair();
    for (RewardBoard::Part* p : {&board.engineOil, &board.tire}) ShowTool::Show(p->enabledRepairButton, true);
    board.ShowWearNow();
  }
  // Blocks of what the race did not pay stay hidden.
  for (RewardBoard::Item& item : board.items) ShowTool::Show(item.root, item.change != 0);
  ShowTool::Show(UI_reward.specialRoot, _specialCoinDifferent > 0);
  ShowTool::Show(UI_reward.upgradePieceRoot, false);
  // Everything that depends on the race type is hidden here, so the fill method chosen below only
  // has to show what it needs.
  ShowTool::Show(UI_record.campaignRoot, false);
  ShowTool::Show(UI_record.practiceRoot, false);
  ShowTool::Show(UI_record.worldRecordRoot, false);
  ShowTool::Show(UI_reward.positionRoot, false);
  for (auto& star : UI_reward.stars)
    if (star) star->gameObject()->SetActive(false);

  // The fill comes before the routines start, because it sets _titleContentsBlink, which onStart
  // reads.
  switch (request->raceType) {
    case GameData::RaceType::Practice: FillPracticePage(); break;
    case GameData::RaceType::WorldRecord: FillWorldRecordPage(); break;
    case GameData::RaceType::Campaign: FillCampaignPage(); break;
  }

  ShowTool::Show(UI_rewardRecord, true);
  // The reward page opens first, in step with the "1/2" label that UI_OnPageClick flips.
  ShowTool::Show(UI_reward.root, true);
  ShowTool::Show(UI_record.root, false);
  if (UI_page) UI_page->set_text("1/2");
  UIToolkitSound::PlaySound(SHOW_AUDIO_ID);
  engine::Ref<UI_InGame_Result> self(this);
  // Tells the board's routines whether the reward page is on view. It tests the Ref first, as they
  // may ask after the screen has gone.
  auto showing = [self] { return self && self->rewardShowing(); };
  RewardBoard::Bubbles bubbles{engine::Ref<engine::Component>(),
                               {engine::Vector3(-73, -72.5f, 0), engine::Vector3(-73, -132.5f, 0)},
                               {0.9f, 0.9f}};
  if (UI_reward.root)
    if (auto* anchor = UI_reward.root->GetComponent<engine::Component>()) bubbles.parent = anchor;
  // Falls back to the screen itself, so the bubbles have a parent even when the reward root is
  // missing.
  if (!bubbles.parent) bubbles.parent = engine::Ref<engine::Component>(this);
  auto onStart = [self] {
    UI_InGame_Result* s = self.get();
    if (!s) return;
    if (s->_titleContentsBlink)
      for (auto* t : {s->UI_reward.titleTweenColor.get(), s->UI_reward.contentsTweenColor.get()})
        if (t) t->set_enabled(true);
    // Stars count from 1 and the list from 0, so a new third star starts the tween at index 2. The
    // upper bound guards a template with fewer entries.
    if (s->_newCampaignStar > 0 && s->_newCampaignStar <= static_cast<int>(s->UI_reward.stars.size()))
      if (auto* t = s->UI_reward.stars[static_cast<size_t>(s->_newCampaignStar - 1)].get()) t->set_enabled(true);
  };
  // Lifts the lobby monitor's pause only when the count-up ends.
  auto atEnd = [](bool) {
    if (LobbyMonitor* m = LobbyMonitor::instance()) {
      m->pause = false;
      m->CloseRepairMessages(false);
    }
  };
  StartCoroutine(board.CountUp(this, showing, onStart, atEnd, bubbles));
  // Runs beside the count-up, and only when experience was gained and the level can still rise.
  if (board._experienceDifferent != 0 && !board._maximumLevel) StartCoroutine(board.LevelUp(this, showing));
}

void UI_InGame_Result::FillCampaignPage() {
  InGameManager* manager = InGameManager::instance();
  MotorbikeController* bike = InGameManager::PlayerBike();
  RewardBoard& board = UI_reward.board;
  // 0 when there is no manager, which earns no blinking title.
  int place = manager ? manager->lapPosition : 0;
  ShowTool::SetText(UI_reward.title, Localization::Get("Complete Campaign"));
  std::string placeText = PlaceText(place);
  // No better star result this time, so the place goes into the main text. Otherwise that text
  // gives way to a star and the place moves to its own block.
  if (_newCampaignStar < 1) {
    ShowTool::SetText(UI_reward.contents, placeText);
    if (UI_reward.contents) UI_reward.contents->gameObject()->SetActive(true);
  } else {
    if (UI_reward.contents) UI_reward.contents->gameObject()->SetActive(false);
    size_t i = static_cast<size_t>(_newCampaignStar - 1);
    // Just one entry is switched on: 3 stars show stars[2] and leave the first two hidden.
    if (i < UI_reward.stars.size() && UI_reward.stars[i]) UI_reward.stars[i]->gameObject()->SetActive(true);
    ShowTool::Show(UI_reward.positionRoot, true);
    ShowTool::SetText(UI_reward.position, placeText);
  }
  if (place >= 1 && place <= 3) _titleContentsBlink = true;
  if (_specialCoinDifferent < 1) {
    // With no special block to make room for, the level and basic blocks take these heights.
    SetY(board.levelRoot, 125);
    SetY(UI_reward.basicRoot, 45);
  } else {
    ShowTool::Show(UI_reward.specialRoot, true);
    ShowTool::SetText(UI_reward.specialcontents, Localization::Get("Clear reward"));
  }
  // When oil was earned too, the coin blocks move over so that the oil block fits beside them.
  if (board.items[RewardBoard::Oil].change > 0) {
    SetX(board.items[RewardBoard::Coin].root, -37);
    SetX(board.items[RewardBoard::SpecialCoin].root, -37);
    SetX(board.items[RewardBoard::Oil].root, 167);
  }
  // The record page: total, best and every lap.
  std::string left = Localization::Get("TOTAL") + "\n\n" + Localization::Get("BEST") + "\n";
  std::string right;
  if (bike) {
    const ResultBoard& result = bike->resultBoard;
    right = result.totalLapTime.sTime + "\n\n" + result.bestLapTime.sTime + "\n";
    // Stored lap times run from the start of the race, so each lap is the difference from the one
    // before: 61, 125 and 187 seconds are shown as 61, 64 and 62.
    float before = 0;
    for (size_t i = 0; i < result.lapTimes.size(); ++i) {
      // Both columns gain one line per lap and share the same blank lines above, which keeps each
      // label level with its time.
      left += "\n" + Localization::Get("LAP") + std::to_string(i + 1);
      right += "\n" + ResultBoard::LapTime(result.lapTimes[i].time() - before).sTime;
      before = result.lapTimes[i].time();
    }
  }
  ShowTool::SetText(UI_record.campaignLeft, left);
  ShowTool::SetText(UI_record.campaignRight, right);
  ShowTool::Show(UI_record.campaignRoot, true);
  ShowTool::SetText(UI_record.title, Localization::Get("Lap Time"));
  if (UI_record.campaignLeft && UI_record.campaignRight && UI_record.campaignRoot) {
    // The labels must lay out their new text first, or printedSize would not match it.
    UI_record.campaignLeft->ProcessText();
    UI_record.campaignRight->ProcessText();
    float l = UI_record.campaignLeft->printedSize().x, r = UI_record.campaignRight->printedSize().x;
    // Centres the two columns as one block with a gap of 40. Widths of 100 and 160 give 100 - 300
    // / 2 = -50; if the left column ends there and the right one starts 40 further on, the block
    // spans -150 to 150.
    SetX(UI_record.campaignRoot, l + (l + r + 40) * -0.5f);
  }
}

void UI_InGame_Result::FillPracticePage() {
  MotorbikeController* bike = InGameManager::PlayerBike();
  // Rank 0 is a new fastest total. A practice that was not settled keeps -1 and gets the plain
  // title.
  if (_practiceTotalTimeRank == 0) {
    ShowTool::SetText(UI_reward.title, Localization::Get("New Record"));
    _titleContentsBlink = true;
  } else {
    ShowTool::SetText(UI_reward.title, Localization::Get("Complete Practice"));
  }
  ShowTool::SetText(UI_reward.contents, bike ? bike->resultBoard.totalLapTime.sTime : std::string());
  if (UI_reward.contents) {
    SetY(engine::Ref<engine::GameObject>(UI_reward.contents->gameObject()), 202);
    UI_reward.contents->gameObject()->SetActive(true);
  }
  // ShowRewardRecord hid this block; practice is the race type that pays pieces.
  ShowTool::Show(UI_reward.upgradePieceRoot, true);
  // Stands in when no practice was settled, so both columns still show nine empty rows.
  static const std::vector<ResultBoard::LapTime> none;
  ShowTool::SetText(
      UI_record.practiceTotalLapTime,
      PracticeColumn(_practiceLapTimeData ? _practiceLapTimeData->totalLapTimes : none, _practiceTotalTimeRank));
  ShowTool::SetText(
      UI_record.practiceBestLapTime,
      PracticeColumn(_practiceLapTimeData ? _practiceLapTimeData->bestLapTimes : none, _practiceBestTimeRank));
  ShowTool::Show(UI_record.practiceRoot, true);
  ShowTool::SetText(UI_record.title, Localization::Get("Lap Time"));
}

void UI_InGame_Result::FillWorldRecordPage() {
  MotorbikeController* bike = InGameManager::PlayerBike();
  std::string time = bike ? GameServiceHelper::ToLeaderboardTimeString(bike->resultBoard.totalLapTime.time()) : "";
  LeaderboardHelper::Leaderboard* board = _worldRecordLeaderboard.get();
  // A record is announced only if this race's report succeeded and improved the rank. The board is
  // tested before its method is called, as it can be null.
  if (GameServiceHelper::isAuthenticated() && _worldRecordLeaderboardReportScore && board &&
      board->isUserRankValueUp()) {
    ShowTool::SetText(UI_reward.title, Localization::Get("New Record"));
    _titleContentsBlink = true;
    std::string text = std::to_string(board->userData.rank) + ". " + time;
    // The old result is added only if the player had a rank before. Going from 30 to 12 puts 12
    // with the new time on the first line and 30 with the old time on the second.
    if (board->beforeUserData.rank >= 1)
      text += "\n\xE2\x86\x91" + std::to_string(board->beforeUserData.rank) + ". " +
              GameServiceHelper::ToLeaderboardTimeString(board->beforeUserData.value);
    ShowTool::SetText(UI_reward.contents, text);
  } else {
    ShowTool::SetText(UI_reward.title, Localization::Get("Complete World Record"));
    ShowTool::SetText(UI_reward.contents, time);
  }
  ShowTool::Show(UI_record.worldRecordRoot, true);
  if (UI_reward.contents) UI_reward.contents->gameObject()->SetActive(true);
  SetY(UI_reward.board.levelRoot, 125);
  SetY(UI_reward.basicRoot, 45);
  // Shown even when no oil was won, although ShowRewardRecord hides blocks without a change.
  ShowTool::Show(UI_reward.board.items[RewardBoard::Oil].root, true);
  SetX(UI_reward.board.items[RewardBoard::Oil].root, -250);
  // The board is passed on even when it is null.
  UI_Race::SetWorldRecord(board, false, nullptr, nullptr, UI_record.title.get(), Localization::Get("Lap Time"),
                          UI_record.worldRecordContents.get(), UI_record.worldRecordHighlightContents.get(),
                          UI_record.worldRecordRecords.get(), UI_record.worldRecordRecordUILinkers,
                          WORLD_RECORD_MAX_WIDTH, UI_record.worldRecordSelectUser.get(),
                          WORLD_RECORD_SELECT_USER_STEP_Y);
}
