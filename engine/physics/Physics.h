// Queries against the collision world of the scene's colliders: rays with a
// layer mask, and the switches that decide how triggers take part.
#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Transform;

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// What a ray met: the nearest hit of the last cast.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Ref<Collider> collider;
  Ref<Transform> transform;  // the transform of the collider's object
};

class Physics {
 public:
  // Layer 2 ("Ignore Raycast") is left out of the default mask.
  static constexpr int32_t DefaultRaycastLayers = ~(1 << 2);
  static constexpr int32_t AllLayers = ~0;
  // Farther than any scene reaches: rays asked for without a limit end here.
  static constexpr float kMaxRayDistance = 1e6f;

  // Whether queries with UseGlobal see triggers (true unless the game turns it off).
  static bool queriesHitTriggers;

  // Casts a ray from origin along direction (need not be unit length) up to
  // maxDistance against the enabled colliders of active objects on the layers
  // in layerMask. Fills hit with the nearest hit and returns true, or empties
  // hit and returns false. A ray that starts inside a box, sphere or
  // capsule does not hit it; a mesh is hit from its front side only.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kMaxRayDistance, int32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kMaxRayDistance,
                      int32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);

  // Drops every collider from the world and restores the switches (engine reset).
  static void Reset();
};

}  // namespace engine
