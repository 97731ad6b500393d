/*
 * Checks joints, run-time trigger switches and continuous collision detection by running the real
 * engine in fixed steps and measuring where bodies end up. The joint tests share one rig, a
 * kinematic shoulder with an arm below it. Joint fields are set before the first step, because
 * that step takes the rest frames and builds the constraint from the limits. Pushes and new poses
 * come after it.
 */
#include "engine/physics/CharacterJoint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// At 0.02 s a step, 50 steps are one second of simulated time.
constexpr double kStep = 0.02;

class CharacterJointTest : public EngineTest {
 protected:
  // The body is first added as a dynamic one. The next step sees that isKinematic differs from
  // what was built and files it in Bullet again.
  Rigidbody* Box(const char* name, const Vector3& at, const Vector3& size, bool kinematic) {
    auto* go = new GameObject(name);
    go->transform()->set_position(at);
    go->AddComponent<BoxCollider>()->size = size;
    auto* body = go->AddComponent<Rigidbody>();
    body->isKinematic = kinematic;
    return body;
  }
  // A kinematic shoulder with an arm hanging from it along -y, the joint at the shoulder.
  CharacterJoint* Arm(Rigidbody*& shoulder, Rigidbody*& arm) {
    // The arm is 1 long and centred at y 4.5, so its top is at 4.5 + 0.5 = 5, the shoulder's
    // centre. The anchor below names that same point in the arm's space.
    shoulder = Box("Shoulder", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, true);
    arm = Box("Arm", {0, 4.5f, 0}, {0.1f, 1, 0.1f}, false);
    auto* joint = arm->gameObject()->AddComponent<CharacterJoint>();
    joint->connectedBody = shoulder;
    joint->anchor = {0, 0.5f, 0};
    return joint;
  }
  void Steps(int n) { Step(n, kStep); }
  // The arm's turn from hanging straight down, in degrees.
  static float Swing(Rigidbody* arm) { return Vector3::Angle(arm->transform()->up(), Vector3::up()); }
};

}  // namespace

TEST_F(CharacterJointTest, TheAnchorStaysOnBothBodiesAndTheSwingIsLimited) {
  Physics::set_gravity(Vector3::zero());
  Rigidbody *shoulder, *arm;
  CharacterJoint* joint = Arm(shoulder, arm);
  joint->axis = {0, 1, 0};       // twist along the arm
  joint->swingAxis = {1, 0, 0};  // swing 1 about x
  joint->swing1Limit = 30;
  joint->swing2Limit = 30;
  Steps(1);
  EXPECT_TRUE(joint->built());
  // A hard shove sideways at the hand, about the shoulder.
  arm->set_angularVelocity({0, 0, 8});
  arm->set_velocity({-4, 0, 0});
  float widest = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    widest = std::fmax(widest, Swing(arm));
    Vector3 top = arm->transform()->TransformPoint({0, 0.5f, 0});
    // An assert, so a joint that comes apart ends the test at the first bad step.
    ASSERT_NEAR((top - Vector3(0, 5, 0)).magnitude(), 0, 0.05f) << "step " << i << ": the shoulder point holds";
  }
  // Without this lower bound, an arm that never moved would pass the limit check below.
  EXPECT_GT(widest, 20) << "the shove swings the arm";
  EXPECT_LT(widest, 36) << "but not past the 30 degree limit";
}

TEST_F(CharacterJointTest, TheTwistKeepsWithinItsLowAndHighLimits) {
  Physics::set_gravity(Vector3::zero());
  struct Case {
    float spin;  // radians per second about the arm
    float limit;
  } cases[] = {{5, 70}, {-5, -20}};
  for (const Case& c : cases) {
    // A reset brings back the authored gravity, so it has to be set to zero again for each case.
    ResetEngine();
    Physics::set_gravity(Vector3::zero());
    Rigidbody *shoulder, *arm;
    CharacterJoint* joint = Arm(shoulder, arm);
    joint->axis = {0, 1, 0};
    joint->swingAxis = {1, 0, 0};
    joint->lowTwistLimit = -20;
    joint->highTwistLimit = 70;
    // Simulate scales down any spin above this cap; 50 leaves the 5 rad/s of the cases untouched.
    arm->maxAngularVelocity = 50;
    Steps(1);
    arm->set_angularVelocity({0, c.spin, 0});
    float most = 0;
    // 60 steps are 1.2 s: at 5 rad/s a free arm would turn about 344 degrees, far past either
    // limit.
    for (int i = 0; i < 60; ++i) {
      Steps(1);
      Vector3 f = arm->transform()->forward();
      // The heading of the forward vector: (0, 0, 1) gives 0, and a turn of 70 about y gives (sin
      // 70, 0, cos 70), so 70.
      float twist = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
      most = c.spin > 0 ? std::fmax(most, twist) : std::fmin(most, twist);
    }
    // The uneven limits also check the sign. The constraint twists 45 either way about a middle of
    // 25, giving 70 and -20; a middle of -25 would give 20 and -70.
    EXPECT_NEAR(most, c.limit, 6) << "spun " << c.spin;
  }
}

TEST_F(CharacterJointTest, TheAuthoredPoseIsTheRestPoseAndALooseBodyFallsFree) {
  Physics::set_gravity(Vector3::zero());
  Rigidbody *shoulder, *arm;
  CharacterJoint* joint = Arm(shoulder, arm);
  // With the default axes the twist is about x and swing 1 about y, so the turn about z below is
  // held by swing2Limit.
  joint->swing1Limit = joint->swing2Limit = 20;
  Steps(1);
  // Posed past its limits after it woke, as a ragdoll takes a rider's pose:
  // the limits still count from the authored pose.
  arm->transform()->set_rotation(Quaternion::Euler(0, 0, 50));
  // Puts the arm's centre where its top still meets the shoulder: turned by 50 degrees, the offset
  // (0, -0.5, 0) gives about (0.38, 4.68, 0). Only the angle is then out of bounds, not the
  // anchor.
  arm->transform()->set_position(Vector3(0, 5, 0) + arm->transform()->rotation() * Vector3(0, -0.5f, 0));
  Steps(50);
  EXPECT_LT(Swing(arm), 25) << "pulled back within 20 degrees of hanging straight";
  Physics::set_gravity({0, -9.81f, 0});
  Rigidbody* loose = Box("Loose", {3, 5, 0}, {0.1f, 1, 0.1f}, false);
  Steps(50);
  EXPECT_NEAR(arm->transform()->TransformPoint({0, 0.5f, 0}).y, 5, 0.05f) << "held at the shoulder";
  // Bullet adds speed before it moves a body, so 50 steps drop it 9.81 * 0.0004 * 1275 = 5.003 m
  // from y 5. Fewer steps would leave it above zero.
  EXPECT_LT(loose->transform()->position().y, 0) << "a body without a joint falls";
}

TEST_F(CharacterJointTest, ABodyThatGoesTakesItsConstraintAlong) {
  Rigidbody *shoulder, *arm;
  CharacterJoint* joint = Arm(shoulder, arm);
  Steps(2);
  ASSERT_TRUE(joint->built());
  // Removing the shoulder's body drops the constraint at once, before Bullet could step with a
  // freed body.
  World::Get().DestroyImmediate(shoulder->gameObject());
  Steps(2);
  EXPECT_FALSE(joint->built()) << "its connected body gone, it holds nothing (not a freed body)";
  // Waking again must not turn the joint into one that holds the arm to the world, which is what
  // an empty connectedBody means otherwise.
  arm->gameObject()->SetActive(false);
  arm->gameObject()->SetActive(true);
  Steps(2);
  EXPECT_FALSE(joint->built());
  World::Get().DestroyImmediate(arm->gameObject());
  Steps(1);
  EXPECT_EQ(PhysicsWorld::Get().jointCount(), 0u);
}

TEST_F(CharacterJointTest, AColliderSwitchedToATriggerAndBackAtRunTime) {
  auto* floorGo = new GameObject("Floor");
  floorGo->transform()->set_position({0, -0.5f, 0});
  // The floor's top is at y 0, so the crate of height 1 rests with its centre at 0.5. The lower
  // floor's top at -20 gives -19.5.
  floorGo->AddComponent<BoxCollider>()->size = {20, 1, 20};
  auto* lower = new GameObject("Lower floor");
  lower->transform()->set_position({0, -20.5f, 0});
  lower->AddComponent<BoxCollider>()->size = {20, 1, 20};
  Rigidbody* crate = Box("Crate", {0, 2, 0}, {1, 1, 1}, false);
  auto* box = crate->gameObject()->GetComponent<BoxCollider>();
  Steps(100);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f) << "solid: it rests on the floor";
  // The write advances ShapeStamp, so the next step looks at the shapes again and moves the box
  // from the body's solid parts to its triggers.
  box->isTrigger = true;
  // Under 9.81 gravity 1.2 s is a fall of about 7 m, so the crate is still well above the lower
  // floor when it turns solid.
  Steps(60);
  EXPECT_LT(crate->transform()->position().y, -5) << "a trigger falls through";
  box->isTrigger = false;
  Steps(150);
  EXPECT_NEAR(crate->transform()->position().y, -19.5f, 0.05f) << "solid again: the lower floor holds it";
}

// At 8 m per step a body stands at z 8, then 16, and never overlaps the wall around z 10 at the
// end of a step. Only a sweep between the two poses can find it.
TEST_F(CharacterJointTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  Physics::set_gravity(Vector3::zero());
  struct Case {
    const char* name;
    CollisionDetectionMode mode;
    bool stopped;
  } cases[] = {
      {"discrete", CollisionDetectionMode::Discrete, false},
      {"continuous", CollisionDetectionMode::Continuous, true},
      {"continuous speculative", CollisionDetectionMode::ContinuousSpeculative, true},
  };
  float x = 0;
  for (const Case& c : cases) {
    auto* wall = new GameObject("Wall");
    wall->transform()->set_position({x, 0, 10});
    wall->AddComponent<BoxCollider>()->size = {2, 2, 0.1f};
    auto* go = new GameObject(c.name);
    go->transform()->set_position({x, 0, 0});
    go->AddComponent<SphereCollider>()->radius = 0.1f;
    auto* bullet = go->AddComponent<Rigidbody>();
    bullet->collisionDetectionMode = c.mode;
    bullet->set_velocity({0, 0, 400});  // 8 m per step
    // Lanes 5 apart with walls 2 wide keep the cases from touching each other.
    x += 5;
  }
  Steps(3);
  x = 0;
  for (const Case& c : cases) {
    Rigidbody* b = GameObject::Find(c.name)->GetComponent<Rigidbody>();
    EXPECT_EQ(b->transform()->position().z < 10, c.stopped) << c.name << " at z " << b->transform()->position().z;
  }
}
