/*
 * Scales an emitter's authored emission range by a quantity that a follower approaches over game
 * time. Awake records the range, set_quantity sets the target and wakes the object, and Update
 * writes the scaled rates, switching the object off at a target of zero with no particles left.
 */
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

void ParticleController::Awake() {
  if (!_emitter) _emitter = gameObject()->GetComponent<engine::ParticleSystem>();
  if (engine::ParticleSystem* e = _emitter.get()) {
    _minEmission = e->emissionRateMin;
    _maxEmission = e->emissionRateMax;
  }
}

void ParticleController::Update() {
  CTime* clock = CTime::instance();
  // Without a clock the time step is zero.
  _quantityFollow.Update(quantityFade * (clock ? clock->deltaTime() : 0));
  engine::ParticleSystem* e = _emitter.get();
  if (e) {
    e->emissionRateMin = emissionMin();
    e->emissionRateMax = emissionMax();
  }
  // The object stays on until the last particle has died.
  int alive = e ? e->particleCount() : 0;
  if (_quantityFollow.target <= 0 && alive == 0) set_active(false);
}
