/*
 * A static front for the one PhysicsWorld, which holds the colliders, gravity and layer matrix.
 * The only state kept here is the trigger switch, which is resolved before a ray is passed on.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::queriesHitTriggers = true;

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction queryTriggers) {
  // An explicit Ignore or Collide wins over the global switch.
  bool triggers = queryTriggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                       : queryTriggers == QueryTriggerInteraction::Collide;
  if (PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, hit)) return true;
  // The world leaves hit untouched on a miss, so an earlier result would otherwise remain in it.
  hit = RaycastHit();
  return false;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction queryTriggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask, queryTriggers);
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::set_gravity(const Vector3& g) { PhysicsWorld::Get().set_gravity(g); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::Simulate(float step) { PhysicsWorld::Get().Simulate(step); }

void Physics::Reset() {
  // Also marks the settings as not loaded, so the next use of gravity or the matrix reads the
  // authored file again. Colliders still enabled stay out of the world until they are enabled
  // anew.
  PhysicsWorld::Get().Clear();
  queriesHitTriggers = true;
}

}  // namespace engine
