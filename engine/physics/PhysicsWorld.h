// The Bullet world behind Physics: the enabled colliders and rigid bodies,
// brought up to date from a dirty list of those whose transforms changed, the
// fixed step of the bodies, and the contact and trigger reports.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

class btBroadphaseProxy;
class btCollisionObject;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDiscreteDynamicsWorld;
class btManifoldPoint;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();
  ~PhysicsWorld();

  void Add(Collider* c);
  void Remove(Collider* c);
  void AddBody(Rigidbody* b);
  void RemoveBody(Rigidbody* b);
  void AddJoint(CharacterJoint* j);
  void RemoveJoint(CharacterJoint* j);
  size_t jointCount() const { return joints_.size(); }
  // Drops every collider and body, and forgets the authored settings.
  void Clear();
  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }
  // Colliders and bodies waiting to be brought up to date.
  size_t dirtyCount() const { return dirtyColliders_.size() + dirtyBodies_.size(); }

  void MarkDirty(Collider* c);
  void MarkDirty(Rigidbody* b);
  // Brings Bullet up to date: the dirty colliders and bodies, and the shapes
  // when some shape field or mesh was written since the last call.
  void Sync();
  // The same for a query that can hit only colliders on these layers (and
  // triggers when asked): the others stay waiting for a later sync.
  void Sync(int32_t layerMask, bool triggers);
  void SyncCollider(Collider& c);

  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
               bool hitTriggers, RaycastHit& hit);
  void Simulate(float step);

  Vector3 gravity();
  void set_gravity(const Vector3& g);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b);

  // The body that a Bullet object stands for (itself or its owner), and the
  // collider that one of its parts stands for.
  static Rigidbody* OwnerOf(const btCollisionObject* o);
  static Collider* ColliderOf(const btCollisionObject* o, int part);
  bool PairWanted(const btCollisionObject* a, const btCollisionObject* b) const;
  bool writingBack(const Rigidbody* b) const { return writingBack_ == b; }

 private:
  PhysicsWorld();
  void Build();
  void LoadSettings();
  // Puts a collider where it belongs: a part of the nearest body above it, or on its own.
  void Home(Collider& c);
  void Detach(Collider& c);
  void SyncBody(Rigidbody& b);
  void RebuildCompound(Rigidbody& b);
  // Takes the body off its parts' shapes (before one of them goes or changes).
  void ReleaseParts(Rigidbody& b);
  // A part's place in its body's frame.
  void PartPlace(const Rigidbody& b, const Collider& c, Vector3& position, Quaternion& rotation) const;
  void ApplyBodySettings(Rigidbody& b, float step);
  // Builds the constraints of joints whose bodies are in the world, and
  // drops those whose bodies changed.
  void SyncJoints();
  void DropConstraint(CharacterJoint& j);
  void ReportContacts();
  void AddContactPoint(Collider* a, Collider* b, const btManifoldPoint& p, bool aIsBody0);
  void Deliver();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::vector<Collider*> colliders_;
  std::vector<Collider*> meshColliders_;  // those whose shape follows a mesh
  std::vector<Rigidbody*> bodies_;
  std::vector<CharacterJoint*> joints_;
  std::vector<Collider*> dirtyColliders_;
  std::vector<Rigidbody*> dirtyBodies_;
  uint64_t syncedShapeStamp_ = 0;
  uint64_t syncedMeshStamp_ = 0;
  const Rigidbody* writingBack_ = nullptr;

  bool settingsLoaded_ = false;
  Vector3 gravity_{0, -9.81f, 0};
  std::array<uint32_t, 32> ignored_{};  // bit b of entry a: layers a and b do not collide

  // One pair of touching colliders; `a` is the one with the lower address.
  struct Contact {
    Ref<Collider> a, b;
    Collider* keyA = nullptr;
    Collider* keyB = nullptr;
    bool seen = false;
    bool entered = false;  // began in this step
    std::vector<ContactPoint> points;  // seen from a
  };
  std::vector<Contact> contacts_;
  size_t contactCount_ = 0;  // live entries of contacts_; the rest keep their storage
  struct Exit {
    Ref<Collider> a, b;
    bool trigger = false;
  };
  std::vector<Exit> exits_;
  Collision report_;
};

}  // namespace engine
