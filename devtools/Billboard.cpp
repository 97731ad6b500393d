/*
 * Start finds the camera once; Update then aims at its position every frame.
 */
#include "devtools/Billboard.h"

#include "engine/render/Camera.h"

REGISTER_COMPONENT(Billboard);

void Billboard::Start() {
  engine::Camera* main = engine::Camera::main();
  _camera = main ? main->transform() : nullptr;
  _transform = transform();
}

void Billboard::Update() {
  engine::Transform* camera = _camera.get();
  if (!camera) return;
  _transform->LookAt(camera->position());
  _angle = _transform->localEulerAngles();
  // Angles with a cleared flag return to zero; by default only y survives.
  if (!lookXAngle) _angle.x = 0;
  if (!lookYAngle) _angle.y = 0;
  if (!lookZAngle) _angle.z = 0;
  _transform->set_localEulerAngles(_angle);
}
