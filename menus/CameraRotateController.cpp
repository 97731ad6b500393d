/*
 * Applies the two turns: one adds the drag offset again on each event, the other writes back its
 * own running angle every frame, overwriting turns made elsewhere.
 */
#include "menus/CameraRotateController.h"

#include "engine/core/Time.h"

REGISTER_COMPONENT(CameraRotateController);
REGISTER_COMPONENT(Rotate);

void CameraRotateController::OnDrag(const engine::PointerEvent& e) {
  deltaX = e.position.x - e.pressPosition.x;
  if (target) target->Rotate(engine::Vector3(0, deltaX / DRAG_DIVISOR, 0), true);
}

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
  angle.y += DEGREES_PER_SECOND * engine::Time::deltaTime();
  transform()->set_eulerAngles(angle);
}
