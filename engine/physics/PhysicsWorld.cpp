#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Keeps the nearest hit of the colliders the query may see.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(const btVector3& from, const btVector3& to, int32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(static_cast<uint32_t>(mask)), hitTriggers(triggers) {
    // Meshes are one-sided, as their front faces are what is drawn.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* c = static_cast<const Collider*>(object->getUserPointer());
    if (!c || c->destroyed() || !c->isActiveAndEnabled()) return false;
    int layer = c->layer();
    if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) return false;
    return hitTriggers || !c->isTrigger;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // A ray that starts inside a solid shape does not see it.
    if (result.m_hitFraction <= 0 && !result.m_collisionObject->getCollisionShape()->isConcave()) return 1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  uint32_t layerMask;
  bool hitTriggers;
};

// The part [enter, exit] of the ray origin + t * dir, 0 <= t <= length, that
// lies in the box; false when none does.
bool ClipToBox(const btVector3& origin, const btVector3& dir, float length, const btVector3& lo,
               const btVector3& hi, float& enter, float& exit) {
  enter = 0;
  exit = length;
  for (int i = 0; i < 3; ++i) {
    if (dir[i] == 0) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - origin[i]) / dir[i], b = (hi[i] - origin[i]) / dir[i];
    if (a > b) std::swap(a, b);
    enter = std::fmax(enter, a);
    exit = std::fmin(exit, b);
    if (enter > exit) return false;
  }
  return true;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: colliders may still leave it while statics are torn down.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get())) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider* c) {
  if (c->slot_ >= 0) return;
  c->slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
  // Placed (and its shape built) at the next query, or at once when asked for its bounds.
  c->poseKnown_ = false;
}

void PhysicsWorld::Remove(Collider* c) {
  if (c->slot_ < 0) return;
  if (c->inBullet_) world_->removeCollisionObject(c->object_.get());
  c->inBullet_ = false;
  int slot = c->slot_;
  colliders_[slot] = colliders_.back();
  colliders_[slot]->slot_ = slot;
  colliders_.pop_back();
  c->slot_ = -1;
}

void PhysicsWorld::Clear() {
  while (!colliders_.empty()) Remove(colliders_.back());
  everSynced_ = false;
}

void PhysicsWorld::Sync() {
  uint64_t stamp = Transform::changeStamp();
  bool changed = !everSynced_ || stamp != syncedStamp_;
  for (Collider* c : colliders_) SyncCollider(*c, changed);
  syncedStamp_ = stamp;
  everSynced_ = true;
}

void PhysicsWorld::SyncCollider(Collider& c, bool transformsChanged) {
  bool moved = false;
  if (transformsChanged || !c.poseKnown_) {
    Transform* t = c.transform();
    Vector3 position = t->position();
    Quaternion rotation = t->rotation();
    Vector3 scale = t->lossyScale();
    moved = !c.poseKnown_ || !(position == c.position_) || !(rotation == c.rotation_) || !(scale == c.scale_);
    c.position_ = position;
    c.rotation_ = rotation;
    c.scale_ = scale;
    c.poseKnown_ = true;
  }
  Vector3 absScale = Abs(c.scale_);
  bool rebuild = !c.shapeBuilt_ || c.ShapeStale(absScale);
  if (!moved && !rebuild) return;
  btCollisionObject* object = c.object_.get();
  if (rebuild) {
    // Bullet keeps cached data of the shape in the broadphase: out and in again.
    if (c.inBullet_) world_->removeCollisionObject(object);
    c.inBullet_ = false;
    object->setCollisionShape(nullptr);
    c.shape_.reset();
    c.shape_ = c.BuildShape(absScale);
    c.shapeBuilt_ = true;
    object->setCollisionShape(c.shape_.get());
  }
  Vector3 center = c.position_ + c.rotation_ * Vector3::Scale(c.scale_, c.localCenter());
  const Quaternion& q = c.rotation_;
  object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(center)));
  if (!c.shape_) return;
  if (c.inBullet_) {
    world_->updateSingleAabb(object);
  } else {
    world_->addCollisionObject(object);
    c.inBullet_ = true;
  }
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                           bool hitTriggers, RaycastHit& hit) {
  float length = direction.magnitude();
  if (!(length > 0) || !std::isfinite(length) || !(maxDistance > 0)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  maxDistance = std::fmin(maxDistance, Physics::kMaxRayDistance);
  Sync();
  if (world_->getNumCollisionObjects() == 0) return false;
  // Only the stretch of the ray inside the world's box is cast: a ray without
  // a limit would otherwise end too far away for single-precision tests.
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  btVector3 margin(1, 1, 1);
  btVector3 from = Bt(origin), dir = Bt(direction / length);
  float enter, exit;
  if (!ClipToBox(from, dir, maxDistance, lo - margin, hi + margin, enter, exit)) return false;
  btVector3 start = from + dir * enter, end = from + dir * exit;
  FilteredRay ray(start, end, layerMask, hitTriggers);
  world_->rayTest(start, end, ray);
  if (!ray.hasHit()) return false;
  auto* c = static_cast<Collider*>(ray.m_collisionObject->getUserPointer());
  hit.distance = enter + ray.m_closestHitFraction * (exit - enter);
  hit.point = origin + (direction / length) * hit.distance;
  hit.normal = FromBt(ray.m_hitNormalWorld.safeNormalize());
  hit.collider = c;
  hit.transform = c->transform();
  return true;
}

}  // namespace engine
