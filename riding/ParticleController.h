// A dust emitter of a motorbike, driven by a quantity from 0 to 1 that its
// follower reaches at `quantityFade` per second of game time; a positive
// quantity switches its object on, and a settled emitter switches it off.
#pragma once
#include "core/floatFollow.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class ParticleController : public engine::Component {
 public:
  float quantityFade = 1;
  floatFollow _quantityFollow;
  engine::Ref<engine::ParticleSystem> _emitter;  // the one on this object when not authored
  float _minEmission = 0;
  float _maxEmission = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("quantityFade", &ParticleController::quantityFade).field("_emitter", &ParticleController::_emitter);
    f.field("_minEmission", &ParticleController::_minEmission).field("_maxEmission", &ParticleController::_maxEmission);
  }

  float quantity() const { return _quantityFollow.target; }
  void set_quantity(float value);
  bool active() const { return _active; }
  void set_active(bool value);
  // The emission rate range the follower's value asks for now.
  float emissionMin() const { return _minEmission * _quantityFollow.value * 10; }
  float emissionMax() const { return _maxEmission * _quantityFollow.value * 10; }

  // Takes the emitter's authored rate range as the range at quantity 0.1.
  void Awake() override;
  void Update() override;

 private:
  bool _active = true;
};
