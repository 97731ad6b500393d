/*
 * Awake stores the texts' starting colours, so RestoreColors has to run after it or both turn
 * white.
 */
#include "race/UIChartLapPos.h"

REGISTER_COMPONENT(UIChartLapPos);

void UIChartLapPos::Awake() {
  if (txtPosRank) rankColor_ = txtPosRank->color();
  if (txtNamePlayer) nameColor_ = txtNamePlayer->color();
}

void UIChartLapPos::RestoreColors() {
  if (txtPosRank) txtPosRank->set_color(rankColor_);
  if (txtNamePlayer) txtNamePlayer->set_color(nameColor_);
}
