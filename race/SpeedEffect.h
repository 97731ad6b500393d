// The speed lines in front of the race camera: the effect and its particle
// emitter come nearer with the player's speed, from 30 km/h (furthest) to
// 100 km/h (nearest); above 140 km/h they sit at fixed places.
#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

class SpeedEffect : public engine::Component {
 public:
  static constexpr int FIXED_PLACE_SPEED = 140;
  static constexpr float FIXED_Z_POS = -3, FIXED_Z_POS_PARTICLE = 11.77f;

  float minZPos = -8, maxZPos = -3;
  float speedForEnableEffect = 30, speedForMaxEffect = 100;
  engine::Ref<engine::Transform> parTiclePos;
  float minZPosParticle = 3, maxZPosParticle = 11.77f;
  float speed = 0;
  // Declared and not read.
  engine::Ref<engine::Transform> lines;
  float lineLocalZPos = 10, deltaZ = 1.5f, deltaRot = 0.5f;
  engine::Ref<engine::Rigidbody> curRbody;
  float minYPosParticle = 0, maxYPosParticle = 0.8f;

  template <class F>
  static void Declare(F& f) {
    f.field("minZPos", &SpeedEffect::minZPos).field("maxZPos", &SpeedEffect::maxZPos);
    f.field("speedForEnableEffect", &SpeedEffect::speedForEnableEffect);
    f.field("speedForMaxEffect", &SpeedEffect::speedForMaxEffect).field("parTiclePos", &SpeedEffect::parTiclePos);
    f.field("minZPosParticle", &SpeedEffect::minZPosParticle);
    f.field("maxZPosParticle", &SpeedEffect::maxZPosParticle).field("lines", &SpeedEffect::lines);
  }

  // Places the lines and the emitter for a speed in whole km/h.
  void Place(int kph);

  void LateUpdate() override;
};
