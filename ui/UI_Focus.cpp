/*
 * Lays out the spotlight for one rectangle: the clip region and frames are placed in both modes,
 * then the through flag decides which touch colliders are moved and whether the focus button is
 * on.
 */
#include "ui/UI_Focus.h"

REGISTER_COMPONENT(UI_Focus);

void UI_Focus::Focus(const engine::Rect& rect, bool through) {
  float x = rect.x, y = rect.y, w = rect.width, h = rect.height;
  if (UI_outsidePanel) {
    UI_outsidePanel->clipOffset = {x, y};
    UI_outsidePanel->baseClipRegion = {0, 0, w, h};
  }
  _position = {x, y, 0};
  for (int i = 0; i < 2; ++i) {
    engine::UISprite* frame = UI_insdieFrames[i].get();
    if (!frame) continue;
    // One frame lies just inside the edge and one just outside: a 100 x 60 rectangle gives 98 x 58
    // and 102 x 62.
    int grow = i == 0 ? -2 : 2;
    frame->transform()->set_localPosition(_position);
    frame->SetDimensions(static_cast<int>(w) + grow, static_cast<int>(h) + grow);
  }
  if (through) {
    float left = x - w / 2, bottom = y - h / 2;
    const engine::Vector3 centres[4] = {
        {left + 1500, 0, 0}, {left + w + 4500, 0, 0}, {3000, bottom + h + 1000, 0}, {3000, bottom - 1000, 0}};
    for (int i = 0; i < 4; ++i)
      if (boxColliders[i]) boxColliders[i]->center = centres[i];
    if (UI_focusButton) UI_focusButton->set_enabled(false);
    return;
  }
  // Only the first blocker is moved in this mode; the other three keep their centres.
  if (boxColliders[0]) boxColliders[0]->center = {3000, 0, 0};
  if (UI_focusButton) {
    _center = {x, y, 0};
    _size = {w, h, 0};
    UI_focusButton->center = _center;
    UI_focusButton->size = _size;
    UI_focusButton->set_enabled(true);
  }
}
