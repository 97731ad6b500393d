// A character joint between the rigid body of its own object and a connected
// body: the anchor (in its own object's space) stays where it is on both,
// and the turn between them is limited about the twist axis (lowTwistLimit
// to highTwistLimit) and about the swing axis and the third axis (+-swing1
// and +-swing2 degrees). Where the connected body holds the anchor is taken
// from the poses the two objects have when the joint first wakes, so the
// authored pose is the joint's rest pose. Bullet's six-degree constraint.
#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class btConeTwistConstraint;

namespace engine {

class CharacterJoint : public Component {
 public:
  CharacterJoint();
  ~CharacterJoint() override;

  // None: the joint holds its body to the world. A joint made with a body
  // that then goes holds nothing.
  Ref<Rigidbody> connectedBody;
  Vector3 anchor;
  Vector3 axis{1, 0, 0};       // twist
  Vector3 swingAxis{0, 1, 0};  // swing 1
  float lowTwistLimit = -20;   // degrees
  float highTwistLimit = 70;
  float swing1Limit = 40;
  float swing2Limit = 40;

  template <class F>
  static void Declare(F& f) {
    f.field("connectedBody", &CharacterJoint::connectedBody).field("anchor", &CharacterJoint::anchor);
    f.field("axis", &CharacterJoint::axis).field("swingAxis", &CharacterJoint::swingAxis);
    f.field("lowTwistLimit", &CharacterJoint::lowTwistLimit);
    f.field("highTwistLimit", &CharacterJoint::highTwistLimit);
    f.field("swing1Limit", &CharacterJoint::swing1Limit).field("swing2Limit", &CharacterJoint::swing2Limit);
  }

  void OnEnable() override;
  void OnDisable() override;
  // Takes the joint frames from the objects' poses now.
  void TakeRestPose();
  // Whether the constraint is in the physics world now.
  bool built() const { return constraint_ != nullptr; }

 private:
  friend class PhysicsWorld;
  std::unique_ptr<btConeTwistConstraint> constraint_;
  Rigidbody* builtBody_ = nullptr;       // what the constraint joins
  Rigidbody* builtConnected_ = nullptr;
  int builtVersions_[2] = {0, 0};  // the bodies' frame versions it was built with
  bool restKnown_ = false;
  bool connectedAtRest_ = false;  // the rest frame is in a connected body's space
  Rigidbody* restConnected_ = nullptr;  // that body (compared only, never followed)
  // The joint frame in its own object's space and in the connected object's
  // (or the world's) space, taken at rest.
  Vector3 framePosition_;
  Quaternion frameRotation_;
  Vector3 connectedPosition_;
  Quaternion connectedRotation_;
  int slot_ = -1;
};

}  // namespace engine
