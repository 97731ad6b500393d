// A reusable ray between two points that a probe recomputes every frame.
#pragma once
#include "engine/Vector.h"

class Vector3Raycast {
 public:
  engine::Vector3 before;
  engine::Vector3 now;
  engine::Vector3 direction;
  bool hited = false;
  float distance = 0;

  void Reset() {
    before = now = direction = engine::Vector3::zero();
    hited = false;
    distance = 0;
  }
  // A zero-length ray gets no direction (zero, not NaN), and `castable()` says
  // it is not to be cast.
  void Calculate(float distanceOffset) {
    direction = now - before;
    float length = direction.magnitude();
    distance = length + distanceOffset;
    direction = length > 0 ? direction / length : engine::Vector3::zero();
  }
  bool castable() const { return direction.sqrMagnitude() > 0 && distance > 0; }

  template <class F>
  static void Declare(F& f) {
    f.field("before", &Vector3Raycast::before);
    f.field("now", &Vector3Raycast::now);
  }
};
