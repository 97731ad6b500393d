/*
 * Keeps a bar's value within 0 to 1 and redraws its foreground on waking and on each real change,
 * before the change handlers run. Setting an equal value does nothing.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIWidget.h"

namespace engine {

REGISTER_COMPONENT(UISlider);

void UISlider::Awake() {
  value_ = std::isfinite(value_) ? std::clamp(value_, 0.0f, 1.0f) : 0.0f;
  Show();
}

void UISlider::set_value(float v) {
  v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  if (v == value_) return;
  value_ = v;
  Show();
  onChange.Execute();
}

void UISlider::Show() {
  UIWidget* fg = foregroundWidget.get();
  if (!fg) return;
  if (auto* sprite = dynamic_cast<UISprite*>(fg); sprite && sprite->type() == UISpriteType::Filled) {
    sprite->set_fillDirection(fillDirection);
    sprite->set_fillAmount(value_);
    return;
  }
  bool horizontal = fillDirection == UIFillDirection::Horizontal;
  // Measured only once, before the first resize, because later the widget holds the shrunken size.
  // At 200 full and a value of 0.25 it becomes 50.
  if (fullSize_ < 0) fullSize_ = horizontal ? fg->width() : fg->height();
  int size = static_cast<int>(std::lround(static_cast<float>(fullSize_) * value_));
  if (horizontal)
    fg->set_width(size);
  else
    fg->set_height(size);
}

}  // namespace engine
