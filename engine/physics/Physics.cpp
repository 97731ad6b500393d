#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::queriesHitTriggers = true;

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction queryTriggers) {
  bool triggers = queryTriggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                       : queryTriggers == QueryTriggerInteraction::Collide;
  if (PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, hit)) return true;
  hit = RaycastHit();
  return false;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction queryTriggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask, queryTriggers);
}

void Physics::Reset() {
  PhysicsWorld::Get().Clear();
  queriesHitTriggers = true;
}

}  // namespace engine
