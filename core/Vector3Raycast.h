// A reusable ray between two points that a probe recomputes every frame.
#pragma once
#include <cstdint>

#include "engine/physics/Physics.h"
#include "engine/math/Vector.h"

class Vector3Raycast {
 public:
  engine::Vector3 before;
  engine::Vector3 now;
  engine::Vector3 direction;
  engine::RaycastHit hit;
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

  // Casts from `before` along `direction` up to `distance` (plus the offset)
  // against the layers in layerMask; `hit` is emptied when nothing is hit. A
  // ray of no length or direction is not cast and counts as no hit.
  bool Raycast(int32_t layerMask) { return Raycast(0, layerMask); }
  bool Raycast(float distanceOffset, int32_t layerMask) {
    float length = distance + distanceOffset;
    if (direction.sqrMagnitude() > 0 && length > 0) {
      hited = engine::Physics::Raycast(before, direction, hit, length, layerMask);
    } else {
      hit = engine::RaycastHit();
      hited = false;
    }
    return hited;
  }

  template <class F>
  static void Declare(F& f) {
    f.field("before", &Vector3Raycast::before);
    f.field("now", &Vector3Raycast::now);
  }
};
