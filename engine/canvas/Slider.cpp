/*
 * Keeps a value from 0 to 1 and mirrors it in the fill image and the handle. Drags go through
 * ValueAt into set_value, which updates the visuals before it notifies listeners.
 */
#include "engine/canvas/Slider.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(Slider);

void Slider::set_value(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  // Also ends the recursion when a listener sets the same value again.
  if (v == value_) return;
  value_ = v;
  Show();
  onValueChanged.Invoke();
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = std::clamp(v, 0.0f, 1.0f);
  Show();
}

float Slider::ValueAt(const Vector2& screen) const {
  RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return value_;
  Rect r = rt->rect();
  if (r.width <= 0) return value_;
  Vector2 local = rt->WorldToLocal(screen);
  // r.x is the left edge relative to the pivot: 200 wide with a centred pivot, local x 50 gives
  // (50 + 100) / 200 = 0.75.
  return std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
}

void Slider::Show() {
  if (Image* fill = fillImage.get()) fill->set_fillAmount(value_);
  if (RectTransform* handle = handleRect.get()) {
    // The anchor carries the value; an anchored x of 0 then puts the handle's pivot on it.
    handle->anchorMin.x = handle->anchorMax.x = value_;
    handle->set_anchoredPosition({0, handle->anchoredPosition().y});
  }
}

}  // namespace engine
