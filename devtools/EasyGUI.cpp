/*
 * Places overlay buttons in columns by moving one stored rectangle.
 */
#include "devtools/EasyGUI.h"

#include "engine/render/DebugOverlay.h"

EasyGUI& EasyGUI::instance() {
  static EasyGUI shared;
  return shared;
}

void EasyGUI::Set(float x, float y, float width, float height) {
  _defaultRect = {x, y, width, height};
  _rect = _defaultRect;
}

void EasyGUI::ShiftPosition() {
  // From x 0 with width 200, the next column starts at 203.
  _rect.x += _rect.width + SPACING;
  _rect.y = _defaultRect.y;
}

bool EasyGUI::Button(const std::string& text, const std::function<void()>& proc, float width, float height) {
  // A size given here stays for later buttons, until Reset or Set.
  if (width != 0) _rect.width = width;
  if (height != 0) _rect.height = height;
  bool pressed = engine::DebugOverlay::Button(_rect, text);
  if (pressed && proc) proc();
  _rect.y += _rect.height + SPACING;
  return pressed;
}
