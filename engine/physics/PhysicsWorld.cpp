#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/io/JsonReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Which way Bullet measures a twist against the joint's limits.
constexpr float kTwistSign = -1;

// What the user pointer of a Bullet object is.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
// Contact points farther apart than this do not touch.
constexpr float kContactOffset = 0.01f;

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Whether a collider may be seen by a query on these layers.
bool Queryable(const Collider* c, uint32_t layerMask, bool hitTriggers) {
  if (!c || c->destroyed() || !c->isActiveAndEnabled()) return false;
  int layer = c->layer();
  if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) return false;
  return hitTriggers || !c->isTrigger;
}

// Where the segment from -> to first meets a box collider, as a share of the
// segment, with the face's world normal; false when it starts inside the box
// (deeper than a touch) or misses it.
bool ExactBoxHit(BoxCollider& box, const btVector3& from, const btVector3& to, float& fraction, btVector3& normal) {
  constexpr float kTouch = Physics::kTouchDistance;
  Transform* t = box.transform();
  Vector3 a = t->InverseTransformPoint(FromBt(from)), b = t->InverseTransformPoint(FromBt(to));
  Vector3 half = Abs(static_cast<Vector3>(box.size)) * 0.5f, mid = box.center;
  Vector3 scale = Abs(t->lossyScale());
  float enter = -1e30f, exit = 1e30f;
  int axis = -1;
  float side = 0;
  for (int i = 0; i < 3; ++i) {
    float lo = mid[i] - half[i], hi = mid[i] + half[i], d = b[i] - a[i];
    // The touch tolerance in the box's own units along this axis.
    float touch = scale[i] > 0 ? kTouch / scale[i] : kTouch;
    if (std::fabs(d) < 1e-12f) {
      if (a[i] < lo - touch || a[i] > hi + touch) return false;
      continue;
    }
    float ta = (lo - a[i]) / d, tb = (hi - a[i]) / d;
    float s = -1;
    if (ta > tb) std::swap(ta, tb), s = 1;
    // A start within the tolerance outside the entering face counts as on it.
    float near = s < 0 ? lo : hi;
    if (std::fabs(a[i] - near) <= touch && ta < 0) ta = 0;
    if (ta > enter) enter = ta, axis = i, side = s;
    exit = std::fmin(exit, tb);
  }
  if (axis < 0 || enter < 0 || enter > exit || enter > 1) return false;
  fraction = enter;
  Vector3 n = Vector3::zero();
  n[axis] = side;
  Vector3 w = t->TransformDirection(n);
  normal = Bt(w.normalized());
  return true;
}

// Keeps the nearest hit of the colliders the query may see.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
  // Hits nearer than `first` (a share of the ray) lie before where the query starts.
  FilteredRay(const btVector3& from, const btVector3& to, int32_t mask, bool triggers, float first)
      : ClosestRayResultCallback(from, to), layerMask(static_cast<uint32_t>(mask)), hitTriggers(triggers),
        firstFraction(first) {
    // Meshes are one-sided, as their front faces are what is drawn.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // A body is cast against when one of its parts may be seen; which part
    // was hit is looked at as it is hit.
    if (object->getUserIndex() == kBodyTag) {
      for (int i = 0; Collider* c = PhysicsWorld::ColliderOf(object, i); ++i)
        if (Queryable(c, layerMask, hitTriggers)) return true;
      return false;
    }
    return Queryable(PhysicsWorld::ColliderOf(object, -1), layerMask, hitTriggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btCollisionObject* object = result.m_collisionObject;
    int part = object->getUserIndex() == kBodyTag && result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderOf(object, part);
    if (!Queryable(c, layerMask, hitTriggers)) return m_closestHitFraction;
    // Bullet answers 0 for a ray that starts inside a convex shape's margin,
    // which also holds rays starting just outside or on a face: a box is
    // measured exactly instead, so a thin line reached at the very start of a
    // ray is still seen. A ray that starts inside a solid shape does not see it.
    if (result.m_hitFraction <= 0 && !object->getCollisionShape()->isConcave()) {
      auto* box = dynamic_cast<BoxCollider*>(c);
      btVector3 normal;
      float fraction;
      if (!box || !ExactBoxHit(*box, m_rayFromWorld, m_rayToWorld, fraction, normal)) return m_closestHitFraction;
      result.m_hitFraction = fraction;
      result.m_hitNormalLocal = normal;
      normalInWorldSpace = true;
    }
    if (result.m_hitFraction < firstFraction) return m_closestHitFraction;
    if (result.m_hitFraction < m_closestHitFraction) closest = c;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  uint32_t layerMask;
  bool hitTriggers;
  float firstFraction;
  Collider* closest = nullptr;
};

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return PhysicsWorld::Get().PairWanted(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                          static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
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

// The object that hears the reports of a collider: its body's, or its own.
GameObject* Receiver(Collider* c) {
  Rigidbody* body = c->attachedRigidbody();
  return body ? body->gameObject() : c->gameObject();
}

enum class Phase { Enter, Stay, Exit };

// Takes every part out of a body's compound; Sync puts them back. Done before
// a part's shape goes, so the compound never points at a freed shape.
void ClearCompound(btCompoundShape& compound) {
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
}

void Send(GameObject* go, bool trigger, Phase phase, Collider* other, const Collision& collision) {
  if (!go) return;
  Ref<GameObject> alive(go);
  // A handler may add or remove components, or destroy the object.
  for (size_t i = 0; alive && i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (trigger) {
      if (phase == Phase::Enter) c->OnTriggerEnter(other);
      else if (phase == Phase::Stay) c->OnTriggerStay(other);
      else c->OnTriggerExit(other);
    } else {
      if (phase == Phase::Enter) c->OnCollisionEnter(collision);
      else if (phase == Phase::Stay) c->OnCollisionStay(collision);
      else c->OnCollisionExit(collision);
    }
  }
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: colliders may still leave it while statics are torn down.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

namespace {
// A pair of Bullet manifolds holds up to four points each.
constexpr size_t kPointsPerPair = 8;
constexpr size_t kKeptPairs = 64;
}  // namespace

PhysicsWorld::PhysicsWorld() {
  Build();
  colliders_.reserve(256);
  dirtyColliders_.reserve(256);
  dirtyBodies_.reserve(32);
  // Pair records keep their point lists for the world's whole life, so a new
  // pair in a running race needs no memory.
  contacts_.resize(kKeptPairs);
  for (Contact& c : contacts_) c.points.reserve(kPointsPerPair);
  exits_.reserve(64);
  report_.contacts.reserve(16);
}

void PhysicsWorld::Build() {
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  if (!pairFilter_) pairFilter_ = std::make_unique<PairFilter>();
  world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  // Still objects are brought up to date by Sync; only moving ones each step.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() = default;

// ------------------------------------------------------------ settings

void PhysicsWorld::LoadSettings() {
  settingsLoaded_ = true;
  gravity_ = {0, -9.81f, 0};
  ignored_.fill(0);
  JsonReader r(Resources::ContentPath(Physics::kSettingsPath + ".json"));
  Json j;
  if (!r.ParseFile(j, false) || !r.ExpectObject(j)) return;  // no file: the defaults
  if (const Json* g = r.Find(j, "gravity")) {
    JsonReader::Scope at = r.Enter("gravity");
    float xyz[3];
    if (r.ReadFloats(*g, xyz, 3, 3)) gravity_ = {xyz[0], xyz[1], xyz[2]};
  }
  r.ForEach(j, "ignoreLayerCollisions", [&](const Json& pair) {
    int layers[2] = {-1, -1};
    if (!pair.is_array() || pair.size() != 2) {
      r.Error("expected two layer names, found " + JsonReader::Describe(pair));
      return;
    }
    for (size_t k = 0; k < 2; ++k) {
      JsonReader::Scope at = r.Enter(k);
      std::string name;
      if (!r.ReadValue(pair[k], name)) return;
      layers[k] = LayerMask::NameToLayer(name);
      if (layers[k] < 0) {
        r.Error("no layer is named \"" + name + "\"");
        return;
      }
    }
    ignored_[layers[0]] |= 1u << layers[1];
    ignored_[layers[1]] |= 1u << layers[0];
  });
}

Vector3 PhysicsWorld::gravity() {
  if (!settingsLoaded_) LoadSettings();
  return gravity_;
}

void PhysicsWorld::set_gravity(const Vector3& g) {
  if (!settingsLoaded_) LoadSettings();
  gravity_ = g;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::LogError("Physics.IgnoreLayerCollision: layers must be from 0 to 31");
    return;
  }
  if (!settingsLoaded_) LoadSettings();
  if (ignore) {
    ignored_[a] |= 1u << b;
    ignored_[b] |= 1u << a;
  } else {
    ignored_[a] &= ~(1u << b);
    ignored_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  if (!settingsLoaded_) LoadSettings();
  return (ignored_[a] >> b) & 1u;
}

// ------------------------------------------------------------ membership

Rigidbody* PhysicsWorld::OwnerOf(const btCollisionObject* o) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kBodyTag) return static_cast<Rigidbody*>(o->getUserPointer());
  auto* c = static_cast<Collider*>(o->getUserPointer());
  return c ? c->owner_ : nullptr;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int part) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kColliderTag) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyTag) return nullptr;
  auto* b = static_cast<Rigidbody*>(o->getUserPointer());
  if (part < 0 && b->parts_.size() == 1) part = 0;
  return part >= 0 && part < static_cast<int>(b->parts_.size()) ? b->parts_[part] : nullptr;
}

bool PhysicsWorld::PairWanted(const btCollisionObject* a, const btCollisionObject* b) const {
  Rigidbody* ra = OwnerOf(a);
  Rigidbody* rb = OwnerOf(b);
  // Two still colliders never meet, nor the parts of one body.
  if ((!ra && !rb) || ra == rb) return false;
  auto layerOf = [](const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) return static_cast<Rigidbody*>(o->getUserPointer())->gameObject()->layer();
    return static_cast<Collider*>(o->getUserPointer())->layer();
  };
  int la = layerOf(a), lb = layerOf(b);
  if (la < 0 || la > 31 || lb < 0 || lb > 31) return true;
  // A trigger's own choice of layers: its pairs with the others would be
  // tested every step for reports nobody reads.
  auto meets = [](const btCollisionObject* o, int otherLayer) {
    if (o->getUserIndex() != kColliderTag) return true;
    const Collider* c = static_cast<const Collider*>(o->getUserPointer());
    return !c->builtTrigger_ || ((static_cast<uint32_t>(c->triggerLayers) >> otherLayer) & 1u);
  };
  if (!meets(a, lb) || !meets(b, la)) return false;
  return !((ignored_[la] >> lb) & 1u);
}

void PhysicsWorld::Add(Collider* c) {
  if (c->slot_ >= 0) return;
  if (!settingsLoaded_) LoadSettings();
  c->slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
  if (!c->canBePartOfBody()) meshColliders_.push_back(c);
  c->object_->setUserIndex(kColliderTag);
  c->object_->setUserPointer(c);
  // Placed (and its shape built) at the next query, or at once when asked for its bounds.
  c->poseKnown_ = false;
  Home(*c);
  MarkDirty(c);
}

void PhysicsWorld::Remove(Collider* c) {
  if (c->slot_ < 0) return;
  Detach(*c);
  c->owner_ = nullptr;
  int slot = c->slot_;
  colliders_[slot] = colliders_.back();
  colliders_[slot]->slot_ = slot;
  colliders_.pop_back();
  c->slot_ = -1;
  std::erase(meshColliders_, c);
  if (c->dirty_) std::erase(dirtyColliders_, c);
  c->dirty_ = false;
}

void PhysicsWorld::Detach(Collider& c) {
  if (c.inBullet_) world_->removeCollisionObject(c.object_.get());
  c.inBullet_ = false;
  if (Rigidbody* b = c.owner_) {
    if (c.childIndex_ >= 0) {
      // Parts keep their order; the compound is rebuilt before the next use.
      ReleaseParts(*b);
      std::erase(b->parts_, &c);
      for (size_t i = 0; i < b->parts_.size(); ++i) b->parts_[i]->childIndex_ = static_cast<int>(i);
      b->compoundStale_ = true;
      MarkDirty(b);
    } else {
      std::erase(b->triggers_, &c);
    }
  }
  c.childIndex_ = -1;
}

void PhysicsWorld::Home(Collider& c) {
  Rigidbody* owner = nullptr;
  for (Transform* t = c.transform(); t && !owner; t = t->parent()) {
    Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
    if (rb && rb->slot_ >= 0) owner = rb;
  }
  bool part = owner && !c.isTrigger && c.canBePartOfBody();
  c.builtTrigger_ = c.isTrigger;
  if (owner == c.owner_ && part == (c.childIndex_ >= 0)) return;
  Detach(c);
  c.owner_ = owner;
  if (part) {
    c.childIndex_ = static_cast<int>(owner->parts_.size());
    owner->parts_.push_back(&c);
    owner->compoundStale_ = true;
    MarkDirty(owner);
  } else if (owner) {
    owner->triggers_.push_back(&c);
  }
  c.poseKnown_ = false;
  MarkDirty(&c);
}

void PhysicsWorld::AddBody(Rigidbody* b) {
  if (b->slot_ >= 0) return;
  if (!settingsLoaded_) LoadSettings();
  b->slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(b);
  if (!b->body_) {
    b->compound_ = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound_.get());
    b->body_ = std::make_unique<btRigidBody>(info);
    b->body_->setUserIndex(kBodyTag);
    b->body_->setUserPointer(b);
    b->body_->setFlags(b->body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->body_->setActivationState(DISABLE_DEACTIVATION);
  }
  b->builtMass_ = -1;
  b->compoundStale_ = true;
  // Its own colliders and those below it (down to another body) join it.
  std::vector<Collider*> below;
  b->gameObject()->GetComponentsInChildren(below, false);
  for (Collider* c : below)
    if (c->slot_ >= 0) Home(*c);
  SyncBody(*b);
  b->body_->setLinearVelocity(Bt(b->velocity_));
  b->body_->setAngularVelocity(Bt(b->angularVelocity_));
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
  if (b->slot_ < 0) return;
  // A constraint never outlives the Bullet body it holds.
  for (CharacterJoint* j : joints_)
    if (j->builtBody_ == b || j->builtConnected_ == b) DropConstraint(*j);
  if (b->inBullet_) world_->removeRigidBody(b->body_.get());
  b->inBullet_ = false;
  b->velocity_ = FromBt(b->body_->getLinearVelocity());
  b->angularVelocity_ = FromBt(b->body_->getAngularVelocity());
  ReleaseParts(*b);
  int slot = b->slot_;
  bodies_[slot] = bodies_.back();
  bodies_[slot]->slot_ = slot;
  bodies_.pop_back();
  b->slot_ = -1;
  if (b->dirty_) std::erase(dirtyBodies_, b);
  b->dirty_ = false;
  // Its colliders stand alone again, or join a body above.
  std::vector<Collider*> members(b->parts_);
  members.insert(members.end(), b->triggers_.begin(), b->triggers_.end());
  for (Collider* c : members) Home(*c);
}

void PhysicsWorld::Clear() {
  while (!joints_.empty()) RemoveJoint(joints_.back());
  while (!bodies_.empty()) RemoveBody(bodies_.back());
  while (!colliders_.empty()) Remove(colliders_.back());
  contactCount_ = 0;
  exits_.clear();
  // A fresh Bullet world: nothing of an earlier scene's broadphase or pair
  // order carries over, so a run replays the same.
  Build();
  settingsLoaded_ = false;
  syncedShapeStamp_ = 0;
  syncedMeshStamp_ = 0;
}

// ------------------------------------------------------------ syncing

void PhysicsWorld::MarkDirty(Collider* c) {
  if (c->dirty_ || c->slot_ < 0) return;
  c->dirty_ = true;
  dirtyColliders_.push_back(c);
}

void PhysicsWorld::MarkDirty(Rigidbody* b) {
  if (b->dirty_ || b->slot_ < 0) return;
  b->dirty_ = true;
  dirtyBodies_.push_back(b);
}

void PhysicsWorld::Sync() { Sync(-1, true); }

void PhysicsWorld::Sync(int32_t layerMask, bool triggers) {
  // Shape fields carry no transform change: look at every shape, but only
  // after one was written.
  if (syncedShapeStamp_ != ShapeStamp::value) {
    syncedShapeStamp_ = ShapeStamp::value;
    for (Collider* c : colliders_) MarkDirty(c);
  }
  if (syncedMeshStamp_ != Mesh::changeStamp()) {
    syncedMeshStamp_ = Mesh::changeStamp();
    for (Collider* c : meshColliders_) MarkDirty(c);
  }
  auto layerHit = [layerMask](int layer) { return ((static_cast<uint32_t>(layerMask) >> (layer & 31)) & 1u) != 0; };
  // A collider's sync can mark its body, or (when it changed kind) itself
  // again at the end of the list; a body's sync marks no collider. Those the
  // query cannot hit keep their places in the list.
  size_t kept = 0;
  for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
    Collider* c = dirtyColliders_[i];
    if (!layerHit(c->layer()) || (!triggers && c->isTrigger && c->builtTrigger_)) {
      dirtyColliders_[kept++] = c;
      continue;
    }
    c->dirty_ = false;
    SyncCollider(*c);
  }
  dirtyColliders_.resize(kept);
  kept = 0;
  for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
    Rigidbody* b = dirtyBodies_[i];
    bool hittable = layerMask == -1;
    for (size_t p = 0; p < b->parts_.size() && !hittable; ++p) hittable = layerHit(b->parts_[p]->layer());
    if (!hittable) {
      dirtyBodies_[kept++] = b;
      continue;
    }
    b->dirty_ = false;
    SyncBody(*b);
  }
  dirtyBodies_.resize(kept);
}

void PhysicsWorld::SyncCollider(Collider& c) {
  if (c.builtTrigger_ != c.isTrigger) Home(c);
  Transform* t = c.transform();
  Vector3 position = t->position();
  Quaternion rotation = t->rotation();
  Vector3 scale = t->lossyScale();
  bool moved = !c.poseKnown_ || !(position == c.position_) || !(rotation == c.rotation_) || !(scale == c.scale_);
  c.position_ = position;
  c.rotation_ = rotation;
  c.scale_ = scale;
  c.poseKnown_ = true;
  Vector3 absScale = Abs(c.scale_);
  bool rebuild = !c.shapeBuilt_ || c.ShapeStale(absScale);
  if (!moved && !rebuild) return;
  btCollisionObject* object = c.object_.get();
  if (rebuild) {
    // Bullet keeps cached data of the shape in the broadphase: out and in again.
    if (c.inBullet_) world_->removeCollisionObject(object);
    c.inBullet_ = false;
    object->setCollisionShape(nullptr);
    if (c.childIndex_ >= 0) {
      ReleaseParts(*c.owner_);
      c.owner_->compoundStale_ = true;
    }
    c.shape_.reset();
    c.shape_ = c.BuildShape(absScale);
    c.shapeBuilt_ = true;
    object->setCollisionShape(c.shape_.get());
  }
  if (c.childIndex_ >= 0) {
    // A part moves with its body; its place in the body is set when the body syncs.
    MarkDirty(c.owner_);
    return;
  }
  Vector3 center = c.position_ + c.rotation_ * Vector3::Scale(c.scale_, c.localCenter());
  object->setWorldTransform(btTransform(Bt(c.rotation_), Bt(center)));
  if (!c.shape_) return;
  if (c.inBullet_) {
    world_->updateSingleAabb(object);
    return;
  }
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Still colliders sleep: Bullet then leaves their boxes alone. Triggers
  // that move with a body stay awake to meet still colliders.
  object->forceActivationState(c.owner_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  world_->addCollisionObject(object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
  c.inBullet_ = true;
}

void PhysicsWorld::ReleaseParts(Rigidbody& b) {
  ClearCompound(*b.compound_);
  if (!b.single_) return;
  // Off a part's own shape and back onto the (empty) compound.
  b.single_ = false;
  b.partPosition_ = Vector3::zero();
  b.partRotation_ = Quaternion::identity();
  if (b.inBullet_) world_->removeRigidBody(b.body_.get());
  b.body_->setCollisionShape(b.compound_.get());
  b.inBullet_ = false;
  b.builtMass_ = -1;
}

void PhysicsWorld::PartPlace(const Rigidbody& b, const Collider& c, Vector3& position, Quaternion& rotation) const {
  Transform* bt = b.transform();
  Quaternion inv = Quaternion::Inverse(bt->rotation());
  Vector3 center = c.position_ + c.rotation_ * Vector3::Scale(c.scale_, c.localCenter());
  position = inv * (center - bt->position());
  rotation = inv * c.rotation_;
}

void PhysicsWorld::RebuildCompound(Rigidbody& b) {
  ++b.frameVersion_;
  ReleaseParts(b);
  for (Collider* c : b.parts_)
    if (!c->shapeBuilt_ || !c->poseKnown_) SyncCollider(*c);
  ReleaseParts(b);
  b.compoundStale_ = false;
  btRigidBody* body = b.body_.get();
  if (b.parts_.size() == 1 && b.parts_[0]->shape_) {
    Collider* c = b.parts_[0];
    PartPlace(b, *c, b.partPosition_, b.partRotation_);
    if (b.inBullet_) world_->removeRigidBody(body);
    body->setCollisionShape(c->shape_.get());
    b.inBullet_ = false;
    b.single_ = true;
    b.builtMass_ = -1;
    return;
  }
  btCompoundShape& compound = *b.compound_;
  for (Collider* c : b.parts_) {
    // A part without a shape keeps its index with an empty stand-in.
    static btEmptyShape empty;
    btCollisionShape* shape = c->shape_ ? c->shape_.get() : &empty;
    Vector3 position;
    Quaternion rotation;
    PartPlace(b, *c, position, rotation);
    compound.addChildShape(btTransform(Bt(rotation), Bt(position)), shape);
  }
  compound.recalculateLocalAabb();
  b.builtMass_ = -1;  // the inertia follows the shape
}

void PhysicsWorld::SyncBody(Rigidbody& b) {
  if (b.slot_ < 0) return;
  btRigidBody* body = b.body_.get();
  Transform* t = b.transform();
  // Where each part sits in the body follows from the transforms.
  if (!b.compoundStale_ && b.single_) {
    Vector3 position;
    Quaternion rotation;
    PartPlace(b, *b.parts_[0], position, rotation);
    b.partPosition_ = position;
    b.partRotation_ = rotation;
  } else if (!b.compoundStale_) {
    btCompoundShape& compound = *b.compound_;
    for (Collider* c : b.parts_) {
      if (c->childIndex_ >= compound.getNumChildShapes()) {
        b.compoundStale_ = true;
        break;
      }
      Vector3 position;
      Quaternion rotation;
      PartPlace(b, *c, position, rotation);
      btTransform local(Bt(rotation), Bt(position));
      const btTransform& old = compound.getChildTransform(c->childIndex_);
      if (!(old.getOrigin() - local.getOrigin()).fuzzyZero() || old.getRotation().angleShortestPath(local.getRotation()) > 1e-5f)
        compound.updateChildTransform(c->childIndex_, local, false);
    }
    if (!b.compoundStale_) compound.recalculateLocalAabb();
  }
  if (b.compoundStale_) RebuildCompound(b);
  Quaternion q = t->rotation();
  btTransform pose(Bt(q * b.partRotation_), Bt(t->position() + q * b.partPosition_));
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  ApplyBodySettings(b, 0);
  if (b.inBullet_) world_->updateSingleAabb(body);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& b, float step) {
  btRigidBody* body = b.body_.get();
  float mass = b.isKinematic ? 0 : std::fmax(b.mass, 1e-7f);
  if (mass != b.builtMass_ || b.isKinematic != b.builtKinematic_ || !b.inBullet_) {
    // Bullet files bodies by their kind when they are added: out and in again.
    if (b.inBullet_) world_->removeRigidBody(body);
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && (b.single_ || b.compound_->getNumChildShapes() > 0))
      body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    body->updateInertiaTensor();
    world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body->forceActivationState(DISABLE_DEACTIVATION);
    b.inBullet_ = true;
    b.builtMass_ = mass;
    b.builtKinematic_ = b.isKinematic;
  }
  body->setGravity(b.useGravity && !b.isKinematic ? Bt(gravity()) : btVector3(0, 0, 0));
  if (step > 0) {
    // Bullet scales a velocity by (1 - damping)^step; ours shrinks by 1 / (1 + drag * step).
    auto damping = [step](float drag) {
      if (!(drag > 0)) return 0.0f;
      return Mathf::Clamp01(1.0f - std::pow(1.0f + drag * step, -1.0f / step));
    };
    body->setDamping(damping(b.drag), damping(b.angularDrag));
  }
  int k = b.constraints;
  body->setLinearFactor(btVector3(k & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                  k & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                  k & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
  body->setAngularFactor(btVector3(k & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                   k & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                   k & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
  if (b.collisionDetectionMode != CollisionDetectionMode::Discrete && (b.single_ || b.compound_->getNumChildShapes() > 0)) {
    btVector3 lo, hi;
    body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    float smallest = std::fmin(size.x(), std::fmin(size.y(), size.z()));
    body->setCcdMotionThreshold(smallest * 0.5f);
    body->setCcdSweptSphereRadius(smallest * 0.2f);
  } else {
    body->setCcdMotionThreshold(0);
  }
}

// ------------------------------------------------------------ joints

void PhysicsWorld::AddJoint(CharacterJoint* j) {
  if (j->slot_ >= 0) return;
  j->slot_ = static_cast<int>(joints_.size());
  joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(CharacterJoint* j) {
  if (j->slot_ < 0) return;
  DropConstraint(*j);
  int slot = j->slot_;
  joints_[slot] = joints_.back();
  joints_[slot]->slot_ = slot;
  joints_.pop_back();
  j->slot_ = -1;
}

void PhysicsWorld::DropConstraint(CharacterJoint& j) {
  if (!j.constraint_) return;
  world_->removeConstraint(j.constraint_.get());
  j.constraint_.reset();
  j.builtBody_ = j.builtConnected_ = nullptr;
}

void PhysicsWorld::SyncJoints() {
  for (CharacterJoint* j : joints_) {
    Rigidbody* a = j->gameObject()->GetComponent<Rigidbody>();
    Rigidbody* b = j->connectedBody.get();
    if (b && b != j->restConnected_) {
      DropConstraint(*j);
      j->TakeRestPose();
    }
    bool ready = a && a->inBullet_ && a != b && (b ? b->inBullet_ : !j->connectedAtRest_);
    if (j->constraint_) {
      bool same = ready && j->builtBody_ == a && j->builtConnected_ == b && j->builtVersions_[0] == a->frameVersion_ &&
                  (!b || j->builtVersions_[1] == b->frameVersion_);
      if (same) continue;
      DropConstraint(*j);
    }
    if (!ready) continue;
    // Frames in the Bullet bodies' own frames, which sit at the bodies' parts.
    auto inBody = [](const Rigidbody& body, const Vector3& p, const Quaternion& q) {
      Quaternion inv = Quaternion::Inverse(body.partRotation_);
      return btTransform(Bt(inv * q), Bt(inv * (p - body.partPosition_)));
    };
    // A cone-twist constraint twists within +-span about the middle of the
    // twist limits: the joint's own frame is turned to that middle.
    float low = Mathf::Clamp(std::fmin(j->lowTwistLimit, j->highTwistLimit), -180.0f, 180.0f);
    float high = Mathf::Clamp(std::fmax(j->lowTwistLimit, j->highTwistLimit), -180.0f, 180.0f);
    Quaternion middle = Quaternion::AngleAxis(kTwistSign * (low + high) * 0.5f, Vector3::right());
    btTransform frameA = inBody(*a, j->framePosition_, j->frameRotation_ * middle);
    std::unique_ptr<btConeTwistConstraint> c;
    if (b) {
      btTransform frameB = inBody(*b, j->connectedPosition_, j->connectedRotation_);
      c = std::make_unique<btConeTwistConstraint>(*a->body_, *b->body_, frameA, frameB);
    } else {
      // Held to the world, where the joint frame was at rest.
      btTransform world(Bt(j->connectedRotation_), Bt(j->connectedPosition_));
      c = std::make_unique<btConeTwistConstraint>(*a->body_, btTypedConstraint::getFixedBody(), frameA, world);
    }
    // Bullet's first span swings the twist axis toward the frame's y (about
    // z), its second toward z (about y, the joint's swing axis).
    auto span = [](float degrees) { return std::fmax(std::fabs(degrees), 0.5f) * Mathf::Deg2Rad; };
    c->setLimit(span(j->swing2Limit), span(j->swing1Limit), span((high - low) * 0.5f));
    world_->addConstraint(c.get(), true);
    j->constraint_ = std::move(c);
    j->builtBody_ = a;
    j->builtConnected_ = b;
    j->builtVersions_[0] = a->frameVersion_;
    j->builtVersions_[1] = b ? b->frameVersion_ : 0;
  }
}

// ------------------------------------------------------------ queries

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                           bool hitTriggers, RaycastHit& hit) {
  float length = direction.magnitude();
  if (!(length > 0) || !std::isfinite(length) || !(maxDistance > 0)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  maxDistance = std::fmin(maxDistance, Physics::kMaxRayDistance);
  Sync(layerMask, hitTriggers);
  if (world_->getNumCollisionObjects() == 0) return false;
  // Only the stretch of the ray inside the world's box is cast: a ray without
  // a limit would otherwise end too far away for single-precision tests.
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  btVector3 margin(1, 1, 1);
  btVector3 from = Bt(origin), dir = Bt(direction / length);
  float enter, exit;
  if (!ClipToBox(from, dir, maxDistance, lo - margin, hi + margin, enter, exit)) return false;
  // Bullet may miss a shape whose face lies within its margin of the ray's
  // start, so the cast starts a little behind: a face just ahead of the
  // start, or touching it, is then met properly, and what lies behind the
  // start is left out.
  constexpr float kBackOff = 0.1f, kTouch = Physics::kTouchDistance;
  btVector3 start = from + dir * (enter - kBackOff), end = from + dir * exit;
  float span = exit - enter + kBackOff;
  FilteredRay ray(start, end, layerMask, hitTriggers, (kBackOff - kTouch) / span);
  world_->rayTest(start, end, ray);
  if (!ray.hasHit() || !ray.closest) return false;
  Collider* c = ray.closest;
  hit.distance = enter + std::fmax(0.0f, ray.m_closestHitFraction * span - kBackOff);
  hit.point = origin + (direction / length) * hit.distance;
  hit.normal = FromBt(ray.m_hitNormalWorld.safeNormalize());
  hit.collider = c;
  hit.transform = c->transform();
  return true;
}

// ------------------------------------------------------------ the step

void PhysicsWorld::Simulate(float step) {
  if (!(step > 0)) return;
  if (!settingsLoaded_) LoadSettings();
  Sync();
  int iterations = 0;
  for (Rigidbody* b : bodies_) {
    ApplyBodySettings(*b, step);
    btRigidBody* body = b->body_.get();
    if (!b->isKinematic) {
      body->applyCentralForce(Bt(b->pendingForce_));
      body->applyCentralImpulse(Bt(b->pendingImpulse_));
    }
    b->pendingForce_ = b->pendingImpulse_ = Vector3::zero();
    // Bullet's factors hold back only what the step adds: a frozen axis keeps no speed at all.
    body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    iterations = std::max(iterations, b->solverIterations);
  }
  SyncJoints();
  world_->getSolverInfo().m_numIterations = std::max(1, iterations);
  // One step of exactly `step`: the frame loop already counts fixed steps.
  world_->stepSimulation(step, 0, step);
  for (Rigidbody* b : bodies_) {
    btRigidBody* body = b->body_.get();
    body->clearForces();
    btVector3 w = body->getAngularVelocity();
    float most = std::fmax(b->maxAngularVelocity, 0.0f);
    if (w.length() > most) body->setAngularVelocity(w.length() > 0 ? w * (most / w.length()) : w);
    if (b->isKinematic) continue;
    const btTransform& pose = body->getWorldTransform();
    Transform* t = b->transform();
    // Back from where the part is to where the body's transform is.
    Quaternion q = FromBt(pose.getRotation()) * Quaternion::Inverse(b->partRotation_);
    Vector3 p = FromBt(pose.getOrigin()) - q * b->partPosition_;
    if (p == t->position() && q == t->rotation()) continue;
    writingBack_ = b;
    t->set_position(p);
    t->set_rotation(q);
    writingBack_ = nullptr;
  }
  ReportContacts();
}

void PhysicsWorld::AddContactPoint(Collider* a, Collider* b, const btManifoldPoint& p, bool aIsBody0) {
  // Ordered by creation, not by address, so the reports of a step come in the
  // same order on every run.
  bool aFirst = a->GetInstanceID() < b->GetInstanceID();
  Collider* lo = aFirst ? a : b;
  Collider* hi = aFirst ? b : a;
  Contact* rec = nullptr;
  for (size_t i = 0; i < contactCount_; ++i)
    if (contacts_[i].keyA == lo && contacts_[i].keyB == hi) {
      rec = &contacts_[i];
      break;
    }
  if (!rec) {
    if (contactCount_ == contacts_.size()) {
      contacts_.emplace_back();
      contacts_.back().points.reserve(kPointsPerPair);
    }
    rec = &contacts_[contactCount_++];
    rec->a = lo;
    rec->b = hi;
    rec->keyA = lo;
    rec->keyB = hi;
    rec->entered = true;
    rec->seen = false;
  }
  if (!rec->seen) {
    rec->seen = true;
    rec->points.clear();
  }
  // Bullet's normal points from its second object toward its first.
  Vector3 n = FromBt(p.m_normalWorldOnB);
  bool loIsBody0 = (lo == a) == aIsBody0;
  ContactPoint cp;
  cp.normal = loIsBody0 ? n : -n;
  cp.point = FromBt(loIsBody0 ? p.m_positionWorldOnB : p.m_positionWorldOnA);
  cp.separation = p.getDistance();
  cp.thisCollider = lo;
  cp.otherCollider = hi;
  rec->points.push_back(cp);
}

void PhysicsWorld::ReportContacts() {
  // Pairs whose collider died, or left the world, end without a report.
  for (size_t i = 0; i < contactCount_;) {
    Contact& c = contacts_[i];
    if (!c.a || !c.b || c.a->slot_ < 0 || c.b->slot_ < 0) {
      std::swap(contacts_[i], contacts_[--contactCount_]);
      continue;
    }
    c.seen = false;
    c.entered = false;
    ++i;
  }
  int manifolds = dispatcher_->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    int n = manifold->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    for (int i = 0; i < n; ++i) {
      const btManifoldPoint& p = manifold->getContactPoint(i);
      if (p.getDistance() > kContactOffset) continue;
      Collider* c0 = ColliderOf(o0, p.m_index0);
      Collider* c1 = ColliderOf(o1, p.m_index1);
      if (!c0 || !c1 || c0 == c1 || c0->slot_ < 0 || c1->slot_ < 0) continue;
      if (c0->owner_ && c0->owner_ == c1->owner_) continue;
      if (GetIgnoreLayerCollision(c0->layer(), c1->layer())) continue;
      AddContactPoint(c0, c1, p, true);
    }
  }
  exits_.clear();
  for (size_t i = 0; i < contactCount_;) {
    Contact& c = contacts_[i];
    if (c.seen) {
      ++i;
      continue;
    }
    exits_.push_back({c.a, c.b, c.a->isTrigger || c.b->isTrigger});
    std::swap(contacts_[i], contacts_[--contactCount_]);
  }
  Deliver();
}

void PhysicsWorld::Deliver() {
  auto fill = [this](Collider* self, Collider* other, const std::vector<ContactPoint>* points, bool flip) {
    report_.collider = other;
    report_.gameObject = other->gameObject();
    report_.transform = other->transform();
    report_.rigidbody = other->attachedRigidbody();
    Rigidbody* mine = self->attachedRigidbody();
    Vector3 vSelf = mine ? mine->velocity() : Vector3::zero();
    Vector3 vOther = other->attachedRigidbody() ? other->attachedRigidbody()->velocity() : Vector3::zero();
    report_.relativeVelocity = vSelf - vOther;
    report_.contacts.clear();
    if (!points) return;
    for (ContactPoint cp : *points) {
      if (flip) {
        cp.normal = -cp.normal;
        std::swap(cp.thisCollider, cp.otherCollider);
      }
      report_.contacts.push_back(cp);
    }
  };
  // Reports go out once the whole step is known; a handler may destroy either side.
  size_t live = contactCount_;
  for (size_t i = 0; i < live && i < contactCount_; ++i) {
    Ref<Collider> a = contacts_[i].a, b = contacts_[i].b;
    if (!a || !b) continue;
    bool trigger = a->isTrigger || b->isTrigger;
    Phase phase = contacts_[i].entered ? Phase::Enter : Phase::Stay;
    fill(a, b, &contacts_[i].points, false);
    Send(Receiver(a), trigger, phase, b, report_);
    if (!a || !b) continue;
    fill(b, a, &contacts_[i].points, true);
    Send(Receiver(b), trigger, phase, a, report_);
  }
  for (size_t i = 0; i < exits_.size(); ++i) {
    Ref<Collider> a = exits_[i].a, b = exits_[i].b;
    if (!a || !b) continue;
    fill(a, b, nullptr, false);
    Send(Receiver(a), exits_[i].trigger, Phase::Exit, b, report_);
    if (!a || !b) continue;
    fill(b, a, nullptr, true);
    Send(Receiver(b), exits_[i].trigger, Phase::Exit, a, report_);
  }
  exits_.clear();
}

}  // namespace engine
