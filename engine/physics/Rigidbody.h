// A rigid body: the solid colliders of its object and of the objects below it
// (down to the next body) move as one body, simulated in the fixed step; its
// pose is written back to the transform after each step. A game may also
// place the body by writing its transform, between steps.
#pragma once
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;

// Axes a body may not move along or turn about, in world space.
struct RigidbodyConstraints {
  enum : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
  };
};

enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

class Rigidbody : public Component, public TransformWatcher {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1;
  float drag = 0;            // linear: velocity shrinks by 1 / (1 + drag * step) each step
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // moved only by its transform, never by the simulation
  int constraints = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
  float maxAngularVelocity = 7;  // radians per second
  int solverIterations = 6;

  template <class F>
  static void Declare(F& f) {
    f.field("mass", &Rigidbody::mass).field("drag", &Rigidbody::drag).field("angularDrag", &Rigidbody::angularDrag);
    f.field("useGravity", &Rigidbody::useGravity).field("isKinematic", &Rigidbody::isKinematic);
    f.field("constraints", &Rigidbody::constraints);
    f.field("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
    f.field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
    f.field("solverIterations", &Rigidbody::solverIterations);
  }

  // World-space velocity in metres per second.
  Vector3 velocity() const;
  void set_velocity(const Vector3& v);
  // World-space angular velocity in radians per second.
  Vector3 angularVelocity() const;
  void set_angularVelocity(const Vector3& w);
  // Applied in the next fixed step.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override;

 private:
  friend class PhysicsWorld;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  // A body of one part is that part's shape, placed at the part: no compound
  // for Bullet to build pair data for. `partPosition_` and `partRotation_`
  // place the part in the body's own frame.
  bool single_ = false;
  Vector3 partPosition_;
  Quaternion partRotation_;
  std::vector<Collider*> parts_;  // its solid colliders, by part index of the compound
  std::vector<Collider*> triggers_;  // trigger colliders that move with it
  int slot_ = -1;
  bool inBullet_ = false;
  bool dirty_ = false;
  bool compoundStale_ = true;
  int frameVersion_ = 0;  // grows when the body's own frame moves against its transform (joints follow)
  // What the Bullet body was last set up with.
  float builtMass_ = -1;
  bool builtKinematic_ = false;
  Vector3 velocity_;  // kept while there is no Bullet body
  Vector3 angularVelocity_;
  Vector3 pendingForce_;    // newtons, this step
  Vector3 pendingImpulse_;  // newton seconds, this step
};

}  // namespace engine
