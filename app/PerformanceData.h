// The catalogue record of an engine oil or a set of tires: rating bonuses and service life.
#pragma once
#include "app/SceneObjectData.h"

class PerformanceData : public SceneObjectData {
 public:
  float speed = 0, torque = 0, curve = 0, brake = 0;
  int mileage = 0;  // service life in metres

  template <class F>
  static void Declare(F& f) {
    SceneObjectData::Declare(f);
    f.field("speed", &PerformanceData::speed).field("torque", &PerformanceData::torque);
    f.field("curve", &PerformanceData::curve).field("brake", &PerformanceData::brake);
    f.field("mileage", &PerformanceData::mileage);
  }
};
