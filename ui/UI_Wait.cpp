/*
 * Opens the busy screen and, for a positive time, schedules its OnBack by name; zero or less
 * schedules nothing.
 */
#include "ui/UI_Wait.h"

REGISTER_COMPONENT(UI_Wait);

const std::array<engine::Color, UI_Wait::CIRCLE_COUNT> UI_Wait::CIRCLE_COLORS = [] {
  std::array<engine::Color, CIRCLE_COUNT> colors;
  // Alpha falls by a twelfth per circle, from 1 to 1 - 11/12, about 0.08, so the last one stays
  // faintly visible.
  for (int i = 0; i < CIRCLE_COUNT; ++i) colors[i] = {1, 1, 1, 1.0f - i / static_cast<float>(CIRCLE_COUNT)};
  return colors;
}();

UI_Wait* UI_Wait::Show(engine::Component* parent, float autoCloseTime) {
  UI_Wait* w = UI::Show<UI_Wait>(parent);
  if (w && autoCloseTime > 0) w->Invoke("OnBack", autoCloseTime);
  return w;
}

void UI_Wait::Start() {
  if (UI_androidProgressbar) UI_androidProgressbar->SetActive(true);
}
