/*
 * Blends each axis separately and writes the local scale; Begin starts from the object's present
 * scale.
 */
#include "engine/ui/TweenScale.h"

#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(TweenScale);

void TweenScale::OnUpdate(float factor, bool) {
  // With from.x 1, to.x 2 and factor 0.5, x is 1.5.
  value_ = {from.x + (to.x - from.x) * factor, from.y + (to.y - from.y) * factor, from.z + (to.z - from.z) * factor};
  transform()->set_localScale(value());
}

TweenScale* TweenScale::Begin(GameObject* go, float duration, const Vector3& target) {
  return BeginOn<TweenScale>(go, duration, [&](TweenScale& t) {
    t.from = go->transform()->localScale();
    t.to = target;
  });
}

}  // namespace engine
