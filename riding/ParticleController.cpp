#include "riding/ParticleController.h"

#include "core/CTime.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(ParticleController);

void ParticleController::set_quantity(float value) {
  _quantityFollow.target = value;
  if (value > 0) set_active(true);
}

void ParticleController::set_active(bool value) {
  if (value == _active) return;
  _active = value;
  gameObject()->SetActive(value);
}

void ParticleController::Update() {
  _quantityFollow.Update(quantityFade * CTime::instance()->deltaTime());
  // No particle outlives the quantity here: once it is 0 the dust has settled.
  if (_quantityFollow.target <= 0 && _quantityFollow.value <= 0) set_active(false);
}
