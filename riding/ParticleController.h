// A dust emitter of a motorbike, driven by a quantity from 0 to 1 that its
// follower reaches at `quantityFade` per second of game time; a positive
// quantity switches its object on, and a settled emitter switches it off.
#pragma once
#include "core/floatFollow.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class ParticleController : public engine::Component {
 public:
  float quantityFade = 1;
  floatFollow _quantityFollow;
  float _minEmission = 0;
  float _maxEmission = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("quantityFade", &ParticleController::quantityFade);
    f.field("_minEmission", &ParticleController::_minEmission).field("_maxEmission", &ParticleController::_maxEmission);
  }

  float quantity() const { return _quantityFollow.target; }
  void set_quantity(float value);
  bool active() const { return _active; }
  void set_active(bool value);
  // The emission rate range the follower's value asks for now.
  float emissionMin() const { return _minEmission * _quantityFollow.value * 10; }
  float emissionMax() const { return _maxEmission * _quantityFollow.value * 10; }

  void Update() override;

 private:
  bool _active = true;
};
