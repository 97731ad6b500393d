// The finish popup: the player's place, the won stars and the standings with
// every rider's time; it pays the race's 50 coins once, however often it is
// shown, and its continue button opens the result popup.
#pragma once
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "ui/PopupBase.h"

// One standings row of the finish popup.
class UIChartRank : public engine::Component {
 public:
  engine::Ref<engine::Image> imgBar;
  engine::Ref<engine::Text> txtPosRank, txtNamePlayer, txtMotoName, txtTime;
  engine::Ref<engine::Sprite> sprUser, sprAI;
  engine::Color colorWhite = engine::Color::white(), colorBlack{0, 0, 0, 1};
  template <class F>
  static void Declare(F& f) {
    f.field("imgBar", &UIChartRank::imgBar).field("txtPosRank", &UIChartRank::txtPosRank);
    f.field("txtNamePlayer", &UIChartRank::txtNamePlayer).field("txtMotoName", &UIChartRank::txtMotoName);
    f.field("txtTime", &UIChartRank::txtTime).field("sprUser", &UIChartRank::sprUser).field("sprAI", &UIChartRank::sprAI);
    f.field("colorWhite", &UIChartRank::colorWhite).field("colorBlack", &UIChartRank::colorBlack);
  }
};

class UIFinish : public PopupBase {
 public:
  static constexpr int COINS = 50;

  engine::Ref<engine::Text> txtIndexRank;
  engine::Ref<engine::Sprite> sprUnlockStar;
  std::vector<engine::Ref<engine::Image>> lstStar;
  std::vector<engine::Ref<UIChartRank>> lstChartRank;
  engine::Ref<engine::GameObject> BG_Result;
  int indexUsd = COINS;
  // The race's coins have been paid.
  bool paid = false;

  template <class F>
  static void Declare(F& f) {
    PopupBase::Declare(f);
    f.field("txtIndexRank", &UIFinish::txtIndexRank).field("sprUnlockStar", &UIFinish::sprUnlockStar);
    f.field("lstStar", &UIFinish::lstStar).field("lstChartRank", &UIFinish::lstChartRank);
    f.field("BG_Result", &UIFinish::BG_Result).field("indexUsd", &UIFinish::indexUsd);
    f.method("OnClickContinue", &UIFinish::OnClickContinue);
  }

  void SetTextRank();
  // Stars by place: 3, 2, then 1 up to place 11; none beyond.
  void SetStar();
  void SetParameterUIFinish();
  void SetUsd() { indexUsd = COINS; }
  void OnClickContinue();
  // The number of stars a place shows.
  static int StarCount(int place) { return place > 11 || place < 1 ? 0 : place == 1 ? 3 : place == 2 ? 2 : 1; }

  void OnEnable() override;
  void Start() override;

 private:
  engine::Ref<engine::Sprite> _emptyStar;
  bool _emptyTaken = false;
};
