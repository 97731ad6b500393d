/*
 * Blends each axis separately and writes the local position; Begin starts from where the object
 * stands.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(TweenPosition);

void TweenPosition::OnUpdate(float factor, bool) {
  // With from.x 10, to.x 30 and factor 0.25, x is 15.
  value_ = {from.x + (to.x - from.x) * factor, from.y + (to.y - from.y) * factor, from.z + (to.z - from.z) * factor};
  transform()->set_localPosition(value());
}

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, const Vector3& target) {
  return BeginOn<TweenPosition>(go, duration, [&](TweenPosition& t) {
    t.from = go->transform()->localPosition();
    t.to = target;
  });
}

}  // namespace engine
