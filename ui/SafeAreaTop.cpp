/*
 * Lowers the panel's top edge by the share of the screen above the safe area: with 100 of 2000
 * pixels cut off, the inset is 0.05 and a panel 1000 high gets a top offset of -50.
 */
#include "ui/SafeAreaTop.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

using namespace engine;

REGISTER_COMPONENT(SafeAreaTop);

void SafeAreaTop::Awake() {
  if (!_rectTransform) _rectTransform = GetComponent<RectTransform>();
  RectTransform* rt = _rectTransform.get();
  float h = static_cast<float>(Screen::height());
  if (!rt || h <= 0) return;
  Rect safe = Screen::safeArea();
  float inset = (h - (safe.y + safe.height)) / h;
  Vector2 max = rt->offsetMax();
  rt->set_offsetMax({max.x, -rt->rect().height * inset});
}
