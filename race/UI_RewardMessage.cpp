/*
 * Opens a reward screen from the balance changes recorded in the game data and animates it in two
 * stages. Show hands the record to the board, and Fill then lays out the state before the reward,
 * so Take has to come first: Fill picks items and wear by the changes the board holds. When the
 * opening ends, UI_OnShowFinished starts the routines that count up to the new values.
 */
#include "race/UI_RewardMessage.h"

#include "app/GameData.h"
#include "engine/scene/Content.h"
#include "menus/LobbyMonitor.h"
#include "race/GamePlaying.h"

REGISTER_COMPONENT(UI_RewardMessage);

UI_RewardMessage* UI_RewardMessage::Show(const std::string& title, const std::string& contents) {
  GameData* data = GameData::instance.get();
  if (!data || !data->isDifferent()) return nullptr;
  UI_RewardMessage* screen = UI::Show<UI_RewardMessage>(nullptr);
  if (!screen) return nullptr;
  screen->board.Take(*data, true);
  screen->Fill(title, contents);
  return screen;
}

void UI_RewardMessage::Fill(const std::string& title, const std::string& contents) {
  if (UI_title) UI_title->set_text(title);
  if (UI_contents) UI_contents->set_text(contents);
  board.ShowLevelStart(true);
  for (RewardBoard::Item& item : board.items) {
    if (item.change != 0) {
      if (item.tweener) item.tweener->duration = ITEM_TWEENER_DURATION;
    } else {
      RewardBoard::Dim(item.root);
    }
  }
  board.SetMileage(0);
  // After a ride the bars start from the wear before it, so that the count-up can run them down;
  // otherwise the current wear is shown dimmed, with the status button off.
  if (board._mileageDifferent != 0) {
    board.ShowWearBefore();
  } else {
    for (RewardBoard::Part* p : {&board.engineOil, &board.tire}) {
      if (p->repairButton) p->repairButton->SetActive(true);
      if (p->enabledRepairButton) p->enabledRepairButton->SetActive(false);
    }
    if (board.motorbikeStatusButton) board.motorbikeStatusButton->set_isEnabled(false);
    for (auto* root : {&board.mileageRoot, &board.engineOil.root, &board.tire.root, &board.motorbikeStatusRoot})
      RewardBoard::Dim(*root);
    board.ShowWearNow();
  }
  GamePlaying* request = GamePlaying::instance();
  // Without a race to repeat, the OK button stands alone, so it moves to x 0 and keeps its height
  // and depth.
  if (!request || request->raceData.mapName.empty()) {
    if (UI_restartButton) UI_restartButton->SetActive(false);
    if (UI_OKButton) {
      engine::Vector3 p = UI_OKButton->localPosition();
      UI_OKButton->set_localPosition({0, p.y, p.z});
    }
  }
}

void UI_RewardMessage::UI_OnShowFinished() {
  // A second call would otherwise run two count-ups over the same labels.
  StopAllCoroutines();
  RewardBoard::Bubbles bubbles{engine::Ref<engine::Component>(this),
                               {engine::Vector3(-279, -122.5f, 0), engine::Vector3(156, -122.5f, 0)},
                               {0.1f, 0.9f}};
  StartCoroutine(board.CountUp(this, nullptr, nullptr,
                               [](bool mileage) {
                                 if (mileage)
                                   if (LobbyMonitor* m = LobbyMonitor::instance()) m->CloseRepairMessages(false);
                               },
                               bubbles, true));
  if (board._experienceDifferent != 0 && !board._maximumLevel) StartCoroutine(board.LevelUp(this, nullptr));
}

void UI_RewardMessage::OnBack() { Close(); }

void UI_RewardMessage::UI_OnRestartClick() {
  if (GamePlaying* request = GamePlaying::instance()) request->StartRace(1, nullptr);
}
