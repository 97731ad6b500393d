/*
 * LateUpdate reads the player bike's whole-number speed, and Place turns it into the local z of
 * this object and of its optional emitter.
 */
#include "race/SpeedEffect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "race/InGameManager.h"
#include "riding/MotorbikeController.h"

REGISTER_COMPONENT(SpeedEffect);

namespace {
void SetLocalZ(engine::Transform* t, float z) {
  engine::Vector3 p = t->localPosition();
  t->set_localPosition({p.x, p.y, z});
}
}  // namespace

void SpeedEffect::Place(int kph) {
  speed = static_cast<float>(kph);
  engine::Transform* emitter = parTiclePos.get();
  if (kph > FIXED_PLACE_SPEED) {
    SetLocalZ(transform(), FIXED_Z_POS);
    if (emitter) SetLocalZ(emitter, FIXED_Z_POS_PARTICLE);
    return;
  }
  float e = speedForEnableEffect, m = speedForMaxEffect;
  // At 65 between 30 and 100, t is 35 / 70 = 0.5, which puts the lines at z -5.5. Thresholds that
  // are equal or reversed give 1, which avoids dividing by zero.
  float t = m > e ? std::clamp((std::clamp(speed, e, m) - e) / (m - e), 0.0f, 1.0f) : 1.0f;
  SetLocalZ(transform(), minZPos + (maxZPos - minZPos) * t);
  if (emitter) SetLocalZ(emitter, minZPosParticle + (maxZPosParticle - minZPosParticle) * t);
}

void SpeedEffect::LateUpdate() {
  MotorbikeController* bike = InGameManager::PlayerBike();
  if (!bike) {
    SetLocalZ(transform(), -8);
    if (engine::Transform* emitter = parTiclePos.get()) {
      engine::Vector3 p = emitter->localPosition();
      emitter->set_localPosition({p.x, 2, -3});
    }
    return;
  }
  Place(bike->speed.int_now);
}
