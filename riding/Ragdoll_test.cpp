/*
 * Checks the crash ragdoll and the component that animates it. Most tests work on the shipped
 * ragdoll prefab: they set it up with Init, change its inputs and read its bodies, joints, pose or
 * clothing back directly. The animator test builds a small rig by hand instead, so that it can set
 * the speed and the drawn number itself.
 */
#include "riding/Ragdoll.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "riding/RagdollAnimator.h"

using namespace engine;

namespace {

class RagdollTest : public EngineTest {
 protected:
  Ragdoll* Authored() {
    GameObject* go = Instantiate(Resources::Load("Prefab/Rider/Ragdoll_01"));
    auto* ragdoll = go->GetComponent<Ragdoll>();
    // SetRagdoll goes through the collider list that Init fills, so a test that skipped this would
    // switch no colliders.
    ragdoll->Init();
    return ragdoll;
  }
};

TEST_F(RagdollTest, SwitchedOnItIsThrownAtMostAtTheCollisionsRelativeVelocity) {
  // Without gravity, the velocity measured below owes nothing to falling.
  Physics::set_gravity(Vector3::zero());
  Ragdoll* ragdoll = Authored();
  ASSERT_NE(ragdoll->rb.get(), nullptr);
  EXPECT_GE(ragdoll->rigidbodies.size(), 10u);
  EXPECT_GE(ragdoll->characterJoints.size(), 9u);
  // Switched off first, so that the checks after switching on see a real change of state.
  ragdoll->SetRagdoll(false, nullptr, Vector3::zero());
  for (auto& c : ragdoll->colliders) EXPECT_TRUE(c->isTrigger.get());
  EXPECT_TRUE(ragdoll->rb->isKinematic);
  EXPECT_EQ(ragdoll->rb->collisionDetectionMode, CollisionDetectionMode::ContinuousSpeculative);

  ragdoll->SetRagdoll(true, nullptr, {0, 0, -20});
  for (auto& c : ragdoll->colliders) EXPECT_FALSE(c->isTrigger.get());
  EXPECT_FLOAT_EQ(ragdoll->rb->mass, 5);
  EXPECT_EQ(ragdoll->rb->solverIterations, 4);
  // The push is a force, so it shows in the velocity only once a physics step has run.
  Step(1, 0.02);
  // The full 15000 times 20 N on 5 kg for one step of 0.02 s would be
  // 1200 m/s: the push gives 20 m/s, less what the joints hand on.
  EXPECT_LT(ragdoll->rb->velocity().z, -5);
  // The half metre per second above 20 is tolerance; the upper bound of -5 leaves room for what
  // the joints pass to the other bones.
  EXPECT_GE(ragdoll->rb->velocity().z, -20.5f);
  EXPECT_NEAR(ragdoll->rb->velocity().x, 0, 1);
}

TEST_F(RagdollTest, ItTakesThePoseOfSameNamedBonesAndKeepsItsOwnElsewhere) {
  Ragdoll* ragdoll = Authored();
  Transform* head = ragdoll->transform()->Find("Armature/Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Spine2/Bip01 Neck/Bip01 Head");
  ASSERT_NE(head, nullptr);
  Transform* pelvis = ragdoll->transform()->Find("Armature/Bip01/Bip01 Pelvis");
  // The source has no bone named like the pelvis, so this pose must survive the copy.
  Vector3 pelvisPose = pelvis->localPosition();
  auto* source = new GameObject("Rider");
  auto* a = new GameObject("Bip01 Head");
  a->transform()->SetParent(source->transform());
  a->transform()->set_localPosition({1, 2, 3});
  auto* b = new GameObject("Bip01 Head");  // the last of a name wins
  b->transform()->SetParent(source->transform());
  b->transform()->set_localPosition({4, 5, 6});
  b->transform()->set_localRotation(Quaternion::Euler(0, 30, 0));
  ragdoll->CopyInitialPositions(source);
  EXPECT_EQ(head->localPosition(), Vector3(4, 5, 6));
  EXPECT_LT(Quaternion::Angle(head->localRotation(), Quaternion::Euler(0, 30, 0)), 0.01f);
  EXPECT_EQ(pelvis->localPosition(), pelvisPose);
}

TEST_F(RagdollTest, ItWearsTheRidersSuitAndItsCurrentHelmet) {
  Ragdoll* ragdoll = Authored();
  GameObject* first = Instantiate(Resources::Load("Prefab/Rider/Helmet_01"));
  GameObject* second = Instantiate(Resources::Load("Prefab/Rider/Helmet_02"));
  ragdoll->SetHelmetToRider(first);
  GameObject* worn = ragdoll->helmet.get();
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->transform()->parent(), ragdoll->helmetPosition.get());
  // Moved off its mount on purpose: setting the same helmet again must keep this copy and yet
  // bring it back to zero.
  worn->transform()->set_localPosition({1, 1, 1});
  ragdoll->SetHelmetToRider(first);
  EXPECT_EQ(ragdoll->helmet.get(), worn) << "the same helmet keeps its copy";
  EXPECT_EQ(worn->transform()->localPosition(), Vector3::zero()) << "seated again";
  ragdoll->SetHelmetToRider(second);
  ASSERT_NE(ragdoll->helmet.get(), nullptr);
  EXPECT_NE(ragdoll->helmet->name().find("Helmet_02"), std::string::npos) << "never an old helmet";
  // Counted right after the swap, with no step in between, so the old copy must already be gone.
  EXPECT_EQ(ragdoll->helmetPosition->childCount(), 1);

  auto* suit = new GameObject("Suit");
  auto* r = suit->AddComponent<MeshRenderer>();
  r->sharedMaterial = Resources::Load<MaterialAsset>("Materials/Suit_03");
  ragdoll->SetSuitToRider(suit);
  // Compares the pointers: the ragdoll must share the very same material asset, not one that looks
  // alike.
  EXPECT_EQ(ragdoll->suit->GetComponent<MeshRenderer>()->sharedMaterial.get(), r->sharedMaterial.get());
}

TEST_F(RagdollTest, TheAnimatorRestsASlowRagdollAndProtectsAFastOne) {
  Physics::set_gravity(Vector3::zero());
  // Init looks for the path Armature/Hips under the rig, so the names and the nesting here have to
  // match it.
  auto* rig = new GameObject("Ragdoll");
  auto* hips = new GameObject("Hips");
  auto* armature = new GameObject("Armature");
  armature->transform()->SetParent(rig->transform());
  hips->transform()->SetParent(armature->transform());
  hips->AddComponent<SphereCollider>();
  auto* body = hips->AddComponent<Rigidbody>();
  auto* holder = new GameObject("Animator");
  auto* animator = holder->AddComponent<Animator>();
  // These are the four names the animator component can ask to play.
  for (const char* s : {"Still", "MotionProtect", "MotionHighSpeed", "MotionLowSpeed"})
    animator->states.push_back({s, nullptr, 1});
  auto* a = holder->AddComponent<RagdollAnimator>();
  // Runs a frame before Init, when Update must return without choosing a state.
  Step(1);
  EXPECT_EQ(animator->currentState(), "") << "nothing before Init";
  a->Init(rig);
  EXPECT_FLOAT_EQ(body->maxAngularVelocity, 30);
  // The first case lies just under the still speed of 2 and must rest although its number, 3,
  // would pick a motion. The others are fast enough and go through the numbers 1 to 4.
  struct Case {
    float speed;
    int rand;
    const char* state;
  } cases[] = {{1.9f, 3, "Still"}, {5, 1, "MotionProtect"}, {5, 2, "MotionProtect"},
               {5, 3, "MotionHighSpeed"}, {5, 4, "MotionLowSpeed"}};
  for (const Case& c : cases) {
    body->set_velocity({c.speed, 0, 0});
    // The number is set by hand and Update is called directly; no frame runs in between in which
    // the coroutine could draw another.
    a->rand = c.rand;
    a->Update();
    EXPECT_EQ(animator->currentState(), c.state) << c.speed << " " << c.rand;
  }
}

}  // namespace

// A ragdoll template edited into a massless body or limits that are not
// numbers is mended as it is set up, each refusal logged with the part.
TEST_F(RagdollTest, AuthoredMassesDragsAndJointLimitsOutsideTheirRangeAreRefused) {
  GameObject* go = Instantiate(Resources::Load("Prefab/Rider/Ragdoll_01"));
  auto* ragdoll = go->GetComponent<Ragdoll>();
  // This first Init fills the lists through which the parts are reached below; the second one has
  // to mend what is broken in between.
  ragdoll->Init();
  ASSERT_GE(ragdoll->rigidbodies.size(), 2u);
  ASSERT_GE(ragdoll->characterJoints.size(), 1u);
  Rigidbody* pelvis = ragdoll->rigidbodies[0].get();
  Rigidbody* other = ragdoll->rigidbodies[1].get();
  CharacterJoint* joint = ragdoll->characterJoints[0].get();
  // The control: a mass within its range must come through the second Init unchanged.
  float kept = other->mass;
  pelvis->mass = 0;
  pelvis->drag = -1;
  joint->lowTwistLimit = std::nanf("");
  // Each broken value is replaced by its own fallback, not moved to the nearest limit: 900 becomes
  // 40, not 180, and a drag of -1 becomes 0.05, not 0.
  joint->swing1Limit = 900;
  ragdoll->Init();
  EXPECT_FLOAT_EQ(pelvis->mass, 2.5f);
  EXPECT_FLOAT_EQ(pelvis->drag, 0.05f);
  EXPECT_FLOAT_EQ(joint->lowTwistLimit, -20);
  EXPECT_FLOAT_EQ(joint->swing1Limit, 40);
  EXPECT_FLOAT_EQ(other->mass, kept);
  // The message must name the ragdoll, the part and the refused value, so that the faulty number
  // can be found in the template.
  EXPECT_TRUE(HasLog(LogType::Error, "ragdoll \"" + go->name() + "\": " + pelvis->gameObject()->name() + ": mass 0.000000"));
  EXPECT_TRUE(HasLog(LogType::Error, joint->gameObject()->name() + ": lowTwistLimit nan is outside"));
}
