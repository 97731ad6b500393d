#include "race/InGameCameraEffect.h"

#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(InGameCameraEffect);

void InGameCameraEffect::Awake() {
  instance_ = this;
  if (!camera) camera = GetComponent<engine::Camera>();
}

void InGameCameraEffect::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}
