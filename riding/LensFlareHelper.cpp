/*
 * Each LateUpdate copies the target's local position plus a stored offset, after first recomputing
 * that offset through Place when the `update` switch is set.
 */
#include "riding/LensFlareHelper.h"

#include "engine/scene/GameObject.h"

using engine::Vector3;

REGISTER_COMPONENT(LensFlareHelper);

void LensFlareHelper::LateUpdate() {
  if (update) Place();
  if (target && _transform) _transform->set_localPosition(target->localPosition() + offset);
}

// Steps updateDistance against the light's direction, then replaces the height with the target's
// plus updateHeight.
void LensFlareHelper::Place() {
  update = false;
  if (!target || !updateLight || !_transform) return;
  engine::Transform* t = _transform.get();
  t->set_localPosition(target->localPosition());
  t->set_rotation(engine::Quaternion::LookRotation(-updateLight->transform()->forward()));
  t->Translate(Vector3(0, 0, updateDistance));
  t->LookAt(t->position() + t->forward(), Vector3::up());
  Vector3 p = t->localPosition();
  t->set_localPosition({p.x, target->localPosition().y + updateHeight, p.z});
  offset = t->localPosition() - target->localPosition();
}
