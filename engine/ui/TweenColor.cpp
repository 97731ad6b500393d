/*
 * Blends two colours and writes the result to the widget on the object; Begin starts from the
 * widget's present colour.
 */
#include "engine/ui/TweenColor.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace engine {

REGISTER_COMPONENT(TweenColor);

void TweenColor::OnUpdate(float factor, bool) {
  value_ = from + (to - from) * factor;
  if (auto* w = GetComponent<UIWidget>()) w->set_color(value_);
}

TweenColor* TweenColor::Begin(GameObject* go, float duration, const Color& target) {
  return BeginOn<TweenColor>(go, duration, [&](TweenColor& t) {
    auto* w = go->GetComponent<UIWidget>();
    // With no widget to read, the blend starts from white.
    t.from = w ? w->color() : Color::white();
    t.to = target;
  });
}

}  // namespace engine
