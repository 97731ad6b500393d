/*
 * Copies the target's x, z and yaw onto this transform each late update and keeps its own height
 * and other angles; until SetTarget supplies a target, nothing moves.
 */
#include "race/MinimapCamera.h"

#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(MinimapCamera);

void MinimapCamera::SetTarget(engine::Transform* target) {
  MiniMapTarget = target;
  Cam = GetComponent<engine::Camera>();
}

void MinimapCamera::OnLateUpdate() {
  engine::Transform* target = MiniMapTarget.get();
  if (!target) return;
  engine::Transform* t = transform();
  engine::Vector3 at = target->position(), own = t->position();
  t->set_position({at.x, own.y, at.z});
  engine::Vector3 angles = t->eulerAngles();
  t->set_eulerAngles({angles.x, target->eulerAngles().y, angles.z});
}
