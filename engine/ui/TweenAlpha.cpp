/*
 * Blends between two alpha values and writes the result to the object's widget or panel; Begin
 * starts from the present alpha.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

REGISTER_COMPONENT(TweenAlpha);

namespace {
// The widget wins when the object has both; null when it has neither.
UIRect* RectOf(GameObject* go) {
  if (UIRect* w = go->GetComponent<UIWidget>()) return w;
  return go->GetComponent<UIPanel>();
}
}  // namespace

void TweenAlpha::OnUpdate(float factor, bool) {
  value_ = from + (to - from) * factor;
  if (UIRect* r = RectOf(gameObject())) r->set_alpha(value_);
}

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float target) {
  return BeginOn<TweenAlpha>(go, duration, [&](TweenAlpha& t) {
    UIRect* r = RectOf(go);
    t.from = r ? r->alpha() : 1.0f;
    t.to = target;
  });
}

}  // namespace engine
