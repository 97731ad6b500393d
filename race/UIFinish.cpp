/*
 * Each enabling fills the popup from InGameManager's standings, then adds the coins to the saved
 * balance unless the paid flag is already set. SetParameterUIFinish first writes made-up times
 * into the result boards of riders still on the road, then fills the rows, so that order matters.
 * The continue button hides this popup and shows BG_Result.
 */
#include "race/UIFinish.h"

#include "app/GameData.h"
#include "app/ItemDisplayName.h"
#include "app/PlayerPrefsTool.h"
#include "engine/scene/Content.h"
#include "race/InGameManager.h"
#include "race/Moto.h"
#include "race/UI_InGame_Result.h"
#include "riding/MotorbikeController.h"
#include "engine/math/Random.h"
#include "services/AdmobAds.h"

REGISTER_COMPONENT(UIChartRank);
REGISTER_COMPONENT(UIFinish);

void UIFinish::OnEnable() {
  SetTextRank();
  SetStar();
  SetParameterUIFinish();
  SetUsd();
  GameData* data = GameData::instance.get();
  // The flag is set only once GameData exists, so a showing without it leaves the payment to a
  // later one.
  if (paid || !data) return;
  paid = true;
  PlayerPrefsTool::Save([&] {
    data->coin.set_value(data->coin.value() + indexUsd);
    return true;
  });
}

void UIFinish::Start() { Show(std::any(), 0, nullptr, nullptr); }

void UIFinish::SetTextRank() {
  InGameManager* manager = InGameManager::instance();
  if (txtIndexRank) txtIndexRank->text = UI_InGame_Result::PlaceText(manager ? manager->lapPosition : 0);
}

void UIFinish::SetStar() {
  if (!_emptyTaken) {
    // The template's own star picture is the unearned one.
    _emptyTaken = true;
    // Taken once, before the loop below can put sprUnlockStar on the first star; a later capture
    // could take the won picture for the empty one.
    if (!lstStar.empty() && lstStar[0]) _emptyStar = lstStar[0]->sprite;
  }
  InGameManager* manager = InGameManager::instance();
  int stars = StarCount(manager ? manager->lapPosition : 0);
  for (size_t i = 0; i < lstStar.size(); ++i)
    if (engine::Image* star = lstStar[i].get()) {
      bool won = static_cast<int>(i) < stars;
      star->sprite = won ? sprUnlockStar : _emptyStar;
      star->color = won ? engine::Color::white() : engine::Color{1, 1, 1, 0.35f};
    }
}

void UIFinish::SetParameterUIFinish() {
  InGameManager* manager = InGameManager::instance();
  if (!manager) return;
  const std::vector<Moto*>& list = manager->lstMoto;
  // Riders still behind the player get believable times a second or three apart.
  int a = 1;
  bool afterPlayer = false;
  float T = 0;
  for (Moto* moto : list) {
    MotorbikeController* bike = moto ? moto->motoBikeCtr.get() : nullptr;
    if (!bike) continue;
    if (moto->isPlayer) {
      afterPlayer = true;
      T = InGameManager::StandingTime(*moto).time();
      continue;
    }
    // A rider still riding has no finish time yet; one that finished after
    // the player keeps its own.
    if (!afterPlayer || InGameManager::FinishTime(*moto) >= 0) continue;
    // The offset grows by each draw plus one, so the times rise down the list: with T = 60 and
    // draws of 0 and then 2, two riders get 62 and 65.
    a += engine::Random::Range(0, 3) + 1;
    bike->resultBoard.totalLapTime.set_time(T + static_cast<float>(a));
  }
  // The rank is the list index plus one, so lstMoto has to be in finishing order already. Rows
  // past the end of the list, or whose rider has no bike, are hidden.
  for (size_t i = 0; i < lstChartRank.size(); ++i) {
    UIChartRank* row = lstChartRank[i].get();
    if (!row) continue;
    Moto* moto = i < list.size() ? list[i] : nullptr;
    MotorbikeController* bike = moto ? moto->motoBikeCtr.get() : nullptr;
    row->gameObject()->SetActive(bike != nullptr);
    if (!bike) continue;
    if (row->txtPosRank) row->txtPosRank->text = std::to_string(i + 1);
    if (row->txtNamePlayer) row->txtNamePlayer->text = moto->Name;
    if (row->txtMotoName) row->txtMotoName->text = bike->data ? ItemDisplayName(*bike->data) : std::string();
    if (row->txtTime) row->txtTime->text = InGameManager::StandingTime(*moto).sTime;
    if (row->imgBar) row->imgBar->gameObject()->SetActive(moto->isPlayer);
    if (moto->isPlayer)
      for (auto* t : {row->txtPosRank.get(), row->txtNamePlayer.get(), row->txtMotoName.get(), row->txtTime.get()})
        if (t) t->color = engine::Color::white();
  }
}

void UIFinish::OnClickContinue() {
  AdmobAds::isMustShowMrec = true;
  if (BG_Result) BG_Result->SetActive(true);
  gameObject()->SetActive(false);
}
