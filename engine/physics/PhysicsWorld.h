// The Bullet collision world behind Physics: the enabled colliders, brought
// up to date with their objects' transforms before each query.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Physics.h"

class btCollisionWorld;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;

namespace engine {

class Collider;

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();
  ~PhysicsWorld();

  void Add(Collider* c);
  void Remove(Collider* c);
  // Drops every collider.
  void Clear();
  size_t colliderCount() const { return colliders_.size(); }

  // Brings the Bullet objects up to date: transforms only when some transform
  // changed since the last call, shapes when their fields or scale changed.
  void Sync();
  void SyncCollider(Collider& c, bool transformsChanged);

  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
               bool hitTriggers, RaycastHit& hit);

 private:
  PhysicsWorld();
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btCollisionWorld> world_;
  std::vector<Collider*> colliders_;
  uint64_t syncedStamp_ = 0;
  bool everSynced_ = false;
};

}  // namespace engine
