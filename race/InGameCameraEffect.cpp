#include "race/InGameCameraEffect.h"

#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(InGameCameraEffect);

void InGameCameraEffect::Awake() {
  instance_ = this;
  if (!camera) camera = GetComponent<engine::Camera>();
  if (!motorbikeCamera) motorbikeCamera = GetComponent<MotorbikeCamera>();
}

engine::Rect InGameCameraEffect::ViewRect() {
  InGameCameraEffect* race = instance();
  if (race && race->camera) return race->camera->rect;
  return {0, 0, 1, 1};
}

void InGameCameraEffect::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}
