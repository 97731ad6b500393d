// One row of the race standings list: the highlight bar of the player's row,
// the rank and the racer's name.
#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class UIChartLapPos : public engine::Component {
 public:
  engine::Ref<engine::UISprite> imgBar;
  engine::Ref<engine::UILabel> txtPosRank;
  engine::Ref<engine::UILabel> txtNamePlayer;

  template <class F>
  static void Declare(F& f) {
    f.field("imgBar", &UIChartLapPos::imgBar).field("txtPosRank", &UIChartLapPos::txtPosRank);
    f.field("txtNamePlayer", &UIChartLapPos::txtNamePlayer);
  }

  void Awake() override;
  // The authored colours of the two texts, given back when the player leaves the row.
  void RestoreColors();

 private:
  engine::Color rankColor_ = engine::Color::white(), nameColor_ = engine::Color::white();
};
