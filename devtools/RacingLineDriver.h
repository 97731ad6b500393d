// A plain automatic rider for trial rides and tests: steers its motorbike
// toward a point ahead on one racing line of the track and throttles or
// brakes so it can take the corners coming up. No rider model, no mistakes.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class MotorbikeController;
class RoadData;

class RacingLineDriver : public engine::Component {
 public:
  engine::Ref<MotorbikeController> motorbike;
  int racingLine = 0;
  float lookAheadTime = 0.4f;  // seconds of travel to the steering point
  float lookAheadMin = 6;
  float lookAheadMax = 36;
  float cornerSpeedShare = 0.85f;  // of the fastest the bike could take a corner
  float brakeShare = 0.8f;         // of the brake torque it plans with
  float brakeLookAhead = 180;      // metres of road it watches for corners

  template <class F>
  static void Declare(F& f) {
    f.field("motorbike", &RacingLineDriver::motorbike).field("racingLine", &RacingLineDriver::racingLine);
    f.field("lookAheadTime", &RacingLineDriver::lookAheadTime);
    f.field("cornerSpeedShare", &RacingLineDriver::cornerSpeedShare);
    f.field("brakeShare", &RacingLineDriver::brakeShare);
  }

  void Update() override;
  // The fastest the bike may pass the racing point of each line, km/h.
  const std::vector<float>& cornerSpeeds() const { return cornerSpeeds_; }

 private:
  void Prepare(RoadData& road, MotorbikeController& bike);
  std::vector<float> cornerSpeeds_;
  const RoadData* preparedFor_ = nullptr;
};
