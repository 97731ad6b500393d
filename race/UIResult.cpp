/*
 * While isRunLucky is set, Update turns the sweeping arrow's x into indexReward. OnclickReward
 * stops the arrow and asks for a rewarded video, whose callbacks either add the extra coins or let
 * the arrow sweep on. Those callbacks share moveTween, isRunLucky, isReward and indexReward with
 * Update, and Setup prepares them again on each enabling. The home, replay and next-road ways out
 * also clear the player bike's crash flag.
 */
#include "race/UIResult.h"

#include <algorithm>
#include <cctype>

#include "app/GameController.h"
#include "app/PlayerPrefsTool.h"
#include "core/stringTool.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "menus/UI_Lobby.h"
#include "race/GamePlaying.h"
#include "race/InGameManager.h"
#include "race/LoadingRace.h"
#include "race/SelectMapBox.h"
#include "race/UIThankYou.h"
#include "race/UI_InGame_Result.h"
#include "riding/LinkController.h"
#include "riding/MotorbikeController.h"
#include "services/AdmobAds.h"
#include "services/IGAWorksHelper.h"
#include "services/RemoteConfigController.h"
#include "services/platform/PlatformServices.h"
#include "ui/ItemMove.h"
#include "ui/ShowTool.h"

REGISTER_COMPONENT(UIResult);

namespace {
void ClearCrash() {
  if (MotorbikeController* bike = InGameManager::PlayerBike()) bike->isCrashed = false;
}
}  // namespace

// The bands join without gaps or overlaps from -387 to 399, and the arrow's path from 388 to -365
// lies inside them. With a base of 50, x = 0 gives 250, 194 gives 200 and 195 gives 150.
int UIResult::ZoneReward(float x, int base, int current) {
  if ((x >= 303 && x <= 399) || (x >= -387 && x < -287)) return base * 2;
  if (x >= 195 && x < 303) return base * 3;
  if (x >= -287 && x < -179) return base * 3;
  if ((x >= 85 && x < 195) || (x >= -179 && x < -68)) return base * 4;
  if (x >= -68 && x < 85) return base * 5;
  return current;
}

bool UIResult::RequireInternet() { return RemoteConfigController::Get(RemoteKeys::ON_OFF_REQUIRE_INTERNET); }

// Without platform services this returns false, so a click is held back only when they exist and
// report no connection.
bool UIResult::NoNetwork() {
  return PlatformServices::exists() && !PlatformServices::Get().reachability().IsReachable();
}

void UIResult::OnEnable() {
  // SweepArrow starts its tween from where the arrow stands, so the arrow must be back at its
  // start before Setup runs.
  if (posArrowLucky) posArrowLucky->set_localPosition(ARROW_START);
  Setup();
}

void UIResult::OnDisable() {
  if (engine::Tween* t = moveTween.get()) t->Kill();
  // The reference is emptied as well, because SweepArrow replays a tween it still holds instead of
  // building a new one.
  moveTween = engine::TweenRef();
  if (posArrowLucky) posArrowLucky->set_localPosition(ARROW_START);
}

void UIResult::Update() { ShowTextReward(); }

void UIResult::SweepArrow() {
  // After StopArrow the same tween goes on from where it paused; a second one would leave two
  // tweens moving the arrow.
  if (engine::Tween* t = moveTween.get()) {
    t->Play();
    return;
  }
  if (!posArrowLucky) return;
  engine::Vector3 end = ARROW_START;
  end.x = ARROW_END_X;
  moveTween = engine::DOLocalMove(posArrowLucky.get(), end, 0.5f)
                  ->SetEase(engine::Ease::Linear)
                  ->SetLoops(-1, engine::LoopType::Yoyo)
                  ->SetTarget(this);
}

void UIResult::StopArrow() {
  isRunLucky = false;
  if (engine::Tween* t = moveTween.get()) t->Pause();
}

void UIResult::Setup() {
  Show(std::any(), 0, nullptr, nullptr);
  for (auto* b : {btnClickReward.get(), btnMissOut.get()})
    if (b) b->gameObject()->SetActive(true);
  if (btnClickReward) btnClickReward->interactable = true;
  StartCoroutine(ShowNext());
  if (btnClaim) btnClaim->gameObject()->SetActive(false);
  ShowTool::SetText(txtTotal, "TOTAL EARNINGS");
  isRunLucky = true;
  isReward = false;
  SweepArrow();
  indexUsd = COINS;
  indexReward = COINS;
  // ShowExp decides isLose, which the pictures and the home button's pulse below depend on.
  ShowExp();
  if (imgLose) imgLose->SetActive(isLose);
  if (imgVictory) imgVictory->SetActive(!isLose);
  ShowTool::SetText(txtUsd, std::to_string(COINS));
  ShowTool::SetText(txtUsdNewMoto, std::to_string(COINS));
  if (imgEffectHome) imgEffectHome->SetActive(false);
  if (engine::Tween* t = scaleTweenBtnHome.get()) t->Kill();
  if (isLose && imgHomeGara) {
    scaleTweenBtnHome = engine::DOScale(imgHomeGara.get(), 1.1f, 0.5f)
                            ->SetEase(engine::Ease::Linear)
                            ->SetLoops(-1, engine::LoopType::Yoyo)
                            ->SetTarget(this);
    if (imgEffectHome) imgEffectHome->SetActive(true);
  }
}

engine::Routine UIResult::ShowNext() {
  // The popup may be gone when the wait ends, so the routine checks this reference before it
  // touches a member.
  engine::Ref<UIResult> self(this);
  co_await engine::Seconds(2);
  if (!self || !btnMissOut) co_return;
  if (auto* move = btnMissOut->GetComponent<Vantry::UI::MenuAnim::ItemMove>()) move->Set_Show();
}

void UIResult::ShowExp() {
  InGameManager* manager = InGameManager::instance();
  int place = manager ? manager->lapPosition : 0;
  // Places up to 3 count as a win, and so does the 0 used when there is no manager.
  isLose = place > 3;
  std::string exp = "+" + std::to_string(UI_InGame_Result::CampaignExperience(place));
  ShowTool::SetText(txtExp, exp);
  ShowTool::SetText(txtExpNewMoto, exp);
  ShowTool::SetText(isLose ? txtRankLose : txtRankWin, UI_InGame_Result::PlaceText(place));
  if (GameController* root = GameController::Instance()) root->isLose = isLose;
}

void UIResult::ShowTextReward() {
  if (!isRunLucky || !posArrowLucky) return;
  // The base is indexUsd and not the last result, so frames do not compound: staying in the triple
  // zone keeps giving 150.
  indexReward = ZoneReward(posArrowLucky->localPosition().x, indexUsd, indexReward);
  std::string text = std::to_string(indexReward);
  ShowTool::SetText(txtReward, text);
  ShowTool::SetText(txtUsd, text);
  ShowTool::SetText(txtUsdNewMoto, text);
}

void UIResult::OnclickReward() {
  if (RequireInternet() && NoNetwork()) {
    if (noInternet) noInternet->SetActive(true);
    return;
  }
  isReward = false;
  if (btnClickReward) btnClickReward->interactable = false;
  StopArrow();
  // Copied at the click, since indexReward can change before the reward arrives.
  int V = indexReward;
  engine::Ref<UIResult> self(this);
  AdmobAds* ads = GameController::Ads();
  auto onReward = [self, V] {
    UIResult* s = self.get();
    GameData* data = GameData::instance.get();
    // The first reward sets isReward, so a repeated call returns here before it can pay again.
    if (!s || s->isReward) return;
    s->isReward = true;
    // A close before the reward let the arrow sweep on; the amount stays the one stopped at.
    s->StopArrow();
    s->indexReward = V;
    std::string text = std::to_string(V);
    ShowTool::SetText(s->txtReward, text);
    ShowTool::SetText(s->txtUsd, text);
    ShowTool::SetText(s->txtUsdNewMoto, text);
    if (data)
      PlayerPrefsTool::Save([&] {
        // The finish popup has already paid the base, so only the rest is added: a stop at 150
        // adds 150 - 50 = 100.
        data->coin.set_value(data->coin.value() + V - s->indexUsd);
        return true;
      });
    for (auto* b : {s->btnClickReward.get(), s->btnMissOut.get()})
      if (b) b->gameObject()->SetActive(false);
    if (s->btnClaim) s->btnClaim->gameObject()->SetActive(true);
    ShowTool::SetText(s->txtTotal, "TOTAL EARNINGS X" + std::to_string(V / std::max(1, s->indexUsd)));
    s->StartCoroutine(s->ClearCrashLater());
  };
  auto onClose = [self] {
    UIResult* s = self.get();
    // A close after the reward must not restart the arrow, or Update would overwrite the amount
    // that is about to be claimed.
    if (!s || s->isReward) return;
    if (s->btnClickReward) s->btnClickReward->interactable = true;
    s->isRunLucky = true;
    s->SweepArrow();
  };
  // No video to show pays nothing and the arrow sweeps on, as after an early close.
  if (!ads) return onClose();
  ads->ShowVideoReward(onReward, onClose, onClose, "x_reward_result");
}

// Uses no member after the wait, so unlike ShowNext it needs no reference to the popup.
engine::Routine UIResult::ClearCrashLater() {
  co_await engine::Seconds(0.1f);
  ClearCrash();
}

void UIResult::OnclickClaim() {
  if (UIThankYou* t = thankYou.get()) {
    t->gameObject()->SetActive(true);
    t->SetText(indexReward);
  }
}

void UIResult::OnclickMIssOut() { UIThankYou::GoToShop(); }

void UIResult::OnclickHome() {
  ClearCrash();
  engine::Ref<UIResult> self(this);
  auto home = [self] {
    UI_Lobby::PlaySkippableAdvertise([self](UI_Advertise::Result) {
      InGameManager::ShowLoadingCover();
      // Only the tween needs the popup; the cover and the scene load go ahead without it.
      if (UIResult* s = self.get())
        if (engine::Tween* t = s->scaleTweenBtnHome.get()) t->Kill();
      engine::SceneManager::LoadScene("Lobby");
    });
  };
  // Chained, never stacked: the lobby's advert waits for the interstitials' close.
  if (GameController::Interstitials().showAfterQuit) return AdmobAds::ShowInterstitialPair(false, "quit_level_campain", home);
  home();
}

void UIResult::OnclickNextReplayGara() {
  ClearCrash();
  GameController* root = GameController::Instance();
  int road = root ? root->idRoad : 0;
  // Replay is refused only when internet is required, the road index is above 0 and the network is
  // down. Road 0 can be replayed offline.
  if (!RequireInternet() || road <= 0 || !NoNetwork()) {
    if (LoadingRace* overlay = LoadingRace::instance.get()) overlay->StartLoadRace();
    return;
  }
  if (noInternet) noInternet->SetActive(true);
}

void UIResult::nextGamePlay() {
  engine::Ref<UIResult> self(this);
  auto next = [self] {
    if (UIResult* s = self.get()) s->NextMap();
  };
  // Chained: the next road starts in the close of the adverts before it.
  if (GameController::Interstitials().showBeforeLevel) return AdmobAds::ShowInterstitialPair(false, "next_level_campain", next);
  next();
}

void UIResult::NextMap() {
  GameController* root = GameController::Instance();
  GameData* data = GameData::instance.get();
  GamePlaying* request = GamePlaying::instance();
  ClearCrash();
  if (!root || !data || !request || root->idMap < 0 || root->idMap >= static_cast<int>(data->campaignGroupDatas.size()))
    return;
  std::vector<GameData::CampaignData>& roads = data->campaignGroupDatas[static_cast<size_t>(root->idMap)].amateurs;
  int L = static_cast<int>(roads.size());
  // With three roads, index 0 moves to 1 and queues road 2 as the follower, index 1 moves to 2 and
  // queues none, and index 2 goes to the lobby.
  if (root->idRoad < L - 1) {
    root->idRoad += 1;
    InGameManager::ShowLoadingCover();
    GameData::CampaignData& road = roads[static_cast<size_t>(root->idRoad)];
    if (root->idRoad < L - 1) {
      request->nextRaceDatas.clear();
      // The request keeps a pointer into GameData's vector, which holds only while that vector is
      // not resized.
      request->nextRaceDatas.push_back(&roads[static_cast<size_t>(root->idRoad + 1)]);
    }
    std::string class_ = stringTool::ToLower(road.class_);
    request->adbrixRetentionName = "campaign_" + class_ + "_ama_" + std::to_string(root->idRoad);
    StartRace2(road, [class_] {
      if (IGAWorksHelper* r = IGAWorksHelper::instance()) r->AdbrixRetention("use_helmet_campaign_" + class_);
    });
    return;
  }
  UI_Lobby::PlaySkippableAdvertise([](UI_Advertise::Result) {
    InGameManager::ShowLoadingCover();
    engine::SceneManager::LoadScene("Lobby");
  });
}

void UIResult::StartRace2(GameData::RaceData& road, const std::function<void()>& onStart) {
  GameData* data = GameData::instance.get();
  if (!data) return;
  GameData::RaceType type = GameData::RaceType::Campaign;
  // The type is found by address, not by content, so callers must pass the element inside
  // GameData; a copy of a world record row would count as a campaign road.
  for (GameData::WorldRecordData& row : data->worldRecordDatas)
    if (&row == &road) type = GameData::RaceType::WorldRecord;
  SelectMapBox::StartRace(type, road, onStart);
}

void UIResult::UI_Restart(int mapIndex, int roadIndex) {
  GameController* root = GameController::Instance();
  GameData* data = GameData::instance.get();
  GamePlaying* request = GamePlaying::instance();
  if (!root || !data || !request || mapIndex < 0 || mapIndex >= static_cast<int>(data->campaignGroupDatas.size()))
    return;
  auto& roads = data->campaignGroupDatas[static_cast<size_t>(mapIndex)].amateurs;
  // Both indices are checked before the cursor is written, so a bad pair changes nothing. Unlike
  // NextMap, the road queued below is the one being started, not its follower.
  if (roadIndex < 0 || roadIndex >= static_cast<int>(roads.size())) return;
  root->idMap = mapIndex;
  root->idRoad = roadIndex;
  GameData::CampaignData& road = roads[static_cast<size_t>(roadIndex)];
  request->nextRaceDatas.assign(1, &road);
  std::string class_ = stringTool::ToLower(road.class_);
  request->adbrixRetentionName = "campaign_" + class_ + "_ama_" + std::to_string(roadIndex);
  StartRace2(road, nullptr);
}
