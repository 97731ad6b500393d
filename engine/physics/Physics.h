// The physics of the scene's colliders and rigid bodies: ray queries with a
// layer mask, the switches that decide how triggers take part, gravity, the
// collision matrix of the layers, and the fixed step that simulates. Gravity
// and the matrix come from content/ProjectSettings/Physics.json:
// {"gravity": [0, -9.81, 0], "ignoreLayerCollisions": [["Motorbike", "Finish Line"], ...]}.
#pragma once
#include <cstdint>
#include <string>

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
  // A face this close behind a ray's start touches it: the ray meets it at
  // distance 0. A probe that casts one stretch after another counts a hit on
  // a stretch nearer than its length less this, and so counts each face once.
  static constexpr float kTouchDistance = 1e-4f;

  // Whether queries with UseGlobal see triggers (true unless the game turns it off).
  static bool queriesHitTriggers;

  // Casts a ray from origin along direction (need not be unit length) up to
  // maxDistance against the enabled colliders of active objects on the layers
  // in layerMask. Fills hit with the nearest hit and returns true, or empties
  // hit and returns false. A ray that starts inside a box, sphere or
  // capsule does not hit it (one that starts on a face, or just behind it
  // within kTouchDistance, does); a mesh is hit from its front side only.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kMaxRayDistance, int32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kMaxRayDistance,
                      int32_t layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);

  static inline const std::string kSettingsPath = "ProjectSettings/Physics";

  static Vector3 gravity();
  static void set_gravity(const Vector3& g);
  // Whether colliders on the two layers pass through each other and report nothing.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // One step of the simulation: bodies move, poses are written back, and the
  // contact and trigger reports go out. The frame loop calls it in each fixed step.
  static void Simulate(float step);

  // Drops every collider from the world and restores the switches and the
  // authored settings (engine reset).
  static void Reset();
};

}  // namespace engine
