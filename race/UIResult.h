// The result popup: a sweeping arrow over the x2..x5 zones that a rewarded
// video turns into up to five times the race's 50 coins, and the ways on:
// claim (thank-you popup), miss out (shop), home (lobby), replay and next road.
#pragma once
#include <functional>

#include "app/GameData.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "ui/PopupBase.h"

class UIThankYou;

class UIResult : public PopupBase {
 public:
  static constexpr int COINS = 50;
  static inline const engine::Vector3 ARROW_START{388, 69, 0};
  static constexpr float ARROW_END_X = -365;

  bool isLose = false, isRunLucky = false, isReward = false;
  engine::Ref<engine::GameObject> imgLose, imgVictory;
  engine::Ref<engine::Text> txtExp, txtExpNewMoto, txtUsd, txtUsdNewMoto, txtRankWin, txtRankLose, txtReward, txtTotal;
  engine::Ref<engine::Transform> imgHomeGara;
  engine::Ref<engine::GameObject> imgEffectHome;
  engine::Ref<engine::Button> btnClickReward, btnMissOut, btnClaim;
  engine::Ref<engine::GameObject> noInternet;
  engine::Ref<UIThankYou> thankYou;
  engine::Ref<engine::Transform> posArrowLucky;
  int indexUsd = COINS, indexReward = COINS;
  engine::TweenRef moveTween, scaleTweenBtnHome;

  template <class F>
  static void Declare(F& f) {
    PopupBase::Declare(f);
    f.field("imgLose", &UIResult::imgLose).field("imgVictory", &UIResult::imgVictory);
    f.field("txtExp", &UIResult::txtExp).field("txtExpNewMoto", &UIResult::txtExpNewMoto);
    f.field("txtUsd", &UIResult::txtUsd).field("txtUsdNewMoto", &UIResult::txtUsdNewMoto);
    f.field("txtRankWin", &UIResult::txtRankWin).field("txtRankLose", &UIResult::txtRankLose);
    f.field("txtReward", &UIResult::txtReward).field("txtTotal", &UIResult::txtTotal);
    f.field("imgHomeGara", &UIResult::imgHomeGara).field("imgEffectHome", &UIResult::imgEffectHome);
    f.field("btnClickReward", &UIResult::btnClickReward).field("btnMissOut", &UIResult::btnMissOut);
    f.field("btnClaim", &UIResult::btnClaim).field("noInternet", &UIResult::noInternet);
    f.field("thankYou", &UIResult::thankYou).field("posArrowLucky", &UIResult::posArrowLucky);
    f.method("OnclickReward", &UIResult::OnclickReward).method("OnclickClaim", &UIResult::OnclickClaim);
    f.method("OnclickMIssOut", &UIResult::OnclickMIssOut).method("OnclickHome", &UIResult::OnclickHome);
    f.method("OnclickNextReplayGara", &UIResult::OnclickNextReplayGara);
    f.method("nextGamePlay", &UIResult::nextGamePlay);
    f.method("OnclickCloseNoInternet", &UIResult::OnclickCloseNoInternet);
  }

  // The multiplied amount for an arrow at local x (`current` outside every zone).
  static int ZoneReward(float x, int base, int current);
  void ShowTextReward();
  void ShowExp();
  void OnclickReward();
  void OnclickClaim();
  void OnclickMIssOut();
  void OnclickHome();
  void OnclickNextReplayGara();
  void nextGamePlay();
  void OnclickCloseNoInternet() {
    if (noInternet) noInternet->SetActive(false);
  }
  // The next campaign road of the cursor, or the lobby after a map's last road.
  void NextMap();
  // Starts a campaign road as the map popup does: its helmets spent in one
  // save transaction, then the request.
  static void StartRace2(GameData::RaceData& road, const std::function<void()>& onStart);
  void UI_Restart(int mapIndex, int roadIndex);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Setup();
  void StopArrow();
  void SweepArrow();
  static bool NoNetwork();
  static bool RequireInternet();
  engine::Routine ShowNext();
  engine::Routine ClearCrashLater();
};
