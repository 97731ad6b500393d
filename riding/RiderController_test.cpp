/*
 * Steps a seated rider through simulated frames and checks what its motion routines, throttle
 * handling and late pose step leave behind. A test usually seats a rider with Seated, waits out
 * the start clip with PastStart, writes speed, lean, steering or gear straight into the bike, runs
 * a few frames and reads the result. The bike's own process is held, so the written values stay
 * put until the test changes them. Frame counts assume 60 frames a second. Some tests read the
 * offsets the routines keep, others the bones themselves, which move headless only with poseUnseen
 * set or on a crash.
 */
#include "riding/RiderController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/CTime.h"
#include "riding/BipDatas.h"
#include "riding/MotorbikeModel.h"
#include "riding/RideTestFixture.h"
#include "riding/Ragdoll.h"
#include "riding/RiderModel.h"

using namespace engine;

namespace {

class RiderTest : public riding_test::RideTest {
 protected:
  // A rider on a bike whose own frame process is held (it counts as
  // crashed), so the test sets the speed, lean, steering and gear itself.
  RiderController* Seated(bool gateOpen = true) {
    Ground(riding_test::kRoadNormal, -20, 200);
    bike = Bike({0, 0, 0}, {0, 0, 1}, gateOpen);
    RiderController* r = Rider(bike);
    bike->isCrashed = true;
    r->accelerationBrakeHandleEnable = true;
    return r;
  }
  // Frames until the start clip is over and the riding routines run.
  void PastStart(RiderController* r) {
    // Waits for two things, since the clip can be over before the routines have chosen a base
    // motion. The limit of 600 frames, ten seconds, keeps a rider that never gets there from
    // hanging the run.
    for (int i = 0; i < 600 && (r->_animationPlaying || !r->_bip->base1Motion); ++i) Frames(1);
    // A failed ASSERT returns from this helper only; the calling test goes on with its next line.
    ASSERT_FALSE(r->_animationPlaying);
  }
  static float Near360(float a) { return a > 180 ? a - 360 : a; }
  MotorbikeController* bike = nullptr;
};

TEST_F(RiderTest, TheRiderSitsOnTheBikePlaysItsStartAndThenHoldsTheGrips) {
  RiderController::poseUnseen = true;  // the grips are read headless
  RiderController* r = Seated();
  ASSERT_TRUE(r->play);
  ASSERT_NE(r->model.get(), nullptr);
  EXPECT_EQ(bike->model->riderPosition.get(), nullptr) << "the mark gives its place to the rider";
  EXPECT_TRUE(r->_animation->IsPlaying(RiderController::START_ANIMATION));
  EXPECT_TRUE(r->_animationPlaying);
  EXPECT_EQ(r->_bip->bips.size(), static_cast<size_t>(BipManager::BIP_SIZE));
  // The delay of 0.3 s is 18 frames, so 20 carry the rider just beyond it.
  Frames(20);  // past the engine-start delay
  PastStart(r);
  EXPECT_EQ(r->_bip->base1Motion->name, RiderController::HANG_OFF_RIGHT_LEG_DOWN);
  Frames(2);
  for (auto [hand, grip] : {std::pair{r->_BIP_L_HAND.get(), bike->model->leftHandPosition.get()},
                            std::pair{r->_BIP_R_HAND.get(), bike->model->rightHandPosition.get()}}) {
    EXPECT_NEAR((hand->position() - grip->position()).magnitude(), 0, 1e-4f);
    EXPECT_LT(Quaternion::Angle(hand->rotation(), grip->rotation()), 0.1f);
  }
}

TEST_F(RiderTest, TheThrottleAxisBecomesBikeCommandsOnlyWhenItChanges) {
  // Each case pulls the axis to -1, and the bike's state decides what that means. At speed 20, or
  // with the gate closed, it is full brake; at 0 with the gate open it starts reversing; at -3 it
  // is neither.
  struct Case {
    const char* what;
    bool bikeGate;
    float speed;
    float brake;   // expected brake command
    bool reverse;  // expected reverse sequence
  } cases[] = {
      {"standing, gate open", true, 0, 0, true},
      {"rolling forward", true, 20, 1, false},
      {"before the green signal", false, 0, 1, false},
      {"rolling backward", true, -3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // gtest has already run SetUp once for this test, so the fixture has to bear the repeated
    // call. Every case gets a fresh bike and rider, so no reverse or brake state carries over from
    // the one before.
    SetUp();
    RiderController* r = Seated(c.bikeGate);
    PastStart(r);
    bike->speed.now = c.speed;
    r->set_acceleratorBrake(-1);
    Frames(1);
    EXPECT_FLOAT_EQ(bike->brake(), c.brake);
    EXPECT_EQ(r->_reverse, c.reverse);
    TearDown();
  }
  // Follows the loop's last TearDown, and is itself matched by the one gtest runs after the body.
  SetUp();
  RiderController* r = Seated();
  PastStart(r);
  r->set_acceleratorBrake(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(bike->accelerator(), 0.5f);
  // Changing the bike's value behind the rider's back makes a resend visible: it would put 0.5
  // back, while 0.2 surviving two frames shows nothing was sent.
  bike->set_accelerator(0.2f);
  r->set_acceleratorBrake(0.5f);  // the same value: no change to send
  Frames(2);
  EXPECT_FLOAT_EQ(bike->accelerator(), 0.2f);
}

TEST_F(RiderTest, ReversingFadesIntoTheReverseClipAndEndsWhenTheAxisIsLetGo) {
  RiderController* r = Seated();
  PastStart(r);
  r->set_acceleratorBrake(-1);
  Frames(2);
  EXPECT_TRUE(bike->reverse());
  EXPECT_TRUE(r->_customBipMix);
  EXPECT_EQ(r->_bip->base1Motion->name, RiderController::REVERSE_MOTION) << "the common routine leaves it alone";
  // The fade lasts 18 frames, so with the 2 already run this ends 3 frames past it. The second
  // half below splits the same 21 frames as 3 and 18.
  Frames(19);  // 0.3 s of fade
  EXPECT_FALSE(r->_customBipMix);
  EXPECT_TRUE(r->_animationPlaying);
  EXPECT_TRUE(r->_animation->IsPlaying(RiderController::REVERSE_ANIMATION));
  r->set_acceleratorBrake(0);
  Frames(1);
  EXPECT_FALSE(r->_reverse);
  EXPECT_FALSE(bike->reverse());
  EXPECT_FALSE(r->_animationPlaying);

  // Let go during the fade: the fade finishes, and the clip starts and stops in one step.
  r->set_acceleratorBrake(-1);
  Frames(3);
  ASSERT_TRUE(r->_customBipMix);
  r->set_acceleratorBrake(0);
  Frames(18);
  EXPECT_FALSE(r->_customBipMix);
  EXPECT_FALSE(r->_reverse);
  EXPECT_FALSE(r->_animation->isPlaying());
}

TEST_F(RiderTest, SpeedBlendsTheStandingLegIntoTheRidingPose) {
  RiderController* r = Seated();
  PastStart(r);
  const auto& rp = bike->riderPosition;
  for (float speed : {0.0f, 5.0f, 10.0f, 40.0f}) {
    bike->speed.now = speed;
    Frames(1);
    // The blend grows linearly up to LEG_DOWN_SPEED and stops at 1: speed 5 gives 0.5, while 10
    // and 40 both give the full riding pose.
    float blend = std::fmin(speed / 10, 1);
    EXPECT_FLOAT_EQ(r->_bip->base1ToBase2CrossFadeRatio, blend) << speed;
    // Element 0 of the thigh offset holds this stop-to-ride blend; the hang-off swing is kept
    // apart in element 1, so the two can be checked separately.
    Vector3 thigh = rp.BIP_STOP_R_THIGH + (rp.BIP_R_THIGH - rp.BIP_STOP_R_THIGH) * blend;
    EXPECT_NEAR((r->_offset_BIP_R_THIGH_eulerAngles[0] - thigh).magnitude(), 0, 1e-4f) << speed;
  }
}

TEST_F(RiderTest, TheRightHandTwistsTheThrottleAndPullsTheBrake) {
  RiderController* r = Seated();
  PastStart(r);
  // Throttle scales the hand's twist and shift together: an axis of 0.5 gives half of 30 degrees
  // and half of RIGHT_HAND_ACCELERATOR_POSITION. Braking leaves the hand in place and bends the
  // two finger joints by 30 and 24; the foot joins in at speed 30 but not at 5.
  struct Case {
    float axis, speed;
    float handZ;
    Vector3 handMove;
    float finger1, finger11, footZ;
  } cases[] = {
      {1, 30, 30, {0.03f, 0.03f, 0}, 0, 0, 0},
      {0.5f, 30, 15, {0.015f, 0.015f, 0}, 0, 0, 0},
      {-1, 30, 0, {0, 0, 0}, 30, 24, 15},
      {-1, 5, 0, {0, 0, 0}, 30, 24, 0},  // too slow for the rear brake pedal
  };
  r->accelerationBrakeHandleEnable = false;  // the axis poses the hand without driving the bike
  for (const Case& c : cases) {
    bike->speed.now = c.speed;
    r->set_acceleratorBrake(c.axis);
    Frames(1);
    EXPECT_FLOAT_EQ(r->_offset_BIP_R_HAND_eulerAngles.z, c.handZ) << c.axis;
    EXPECT_NEAR((r->_offset_BIP_R_HAND_position - c.handMove).magnitude(), 0, 1e-6f) << c.axis;
    EXPECT_FLOAT_EQ(r->_offset_BIP_R_FINGER1_eulerAngles.z, c.finger1) << c.axis;
    EXPECT_FLOAT_EQ(r->_offset_BIP_R_FINGER11_eulerAngles.z, c.finger11) << c.axis;
    EXPECT_FLOAT_EQ(r->_offset_BIP_R_FOOT_eulerAngles.z, c.footZ) << c.axis;
  }
}

TEST_F(RiderTest, TheLeftFootShiftsGearsWithTheClutchForATenthOfASecond) {
  RiderController* r = Seated();
  PastStart(r);
  // Shifting up tips the foot by -20 and shifting down by 20. Going from 0 to 1 moves neither the
  // foot nor the clutch fingers.
  struct Case {
    int from, to;
    float foot;
  } cases[] = {{1, 2, -20}, {0, 1, 0}, {3, 2, 20}};
  for (const Case& c : cases) {
    bike->gearPosition = c.from;
    // Setting the starting gear is itself a gear change, so ten frames, about 0.17 s, let any
    // motion it starts run out before the shift under test.
    Frames(10);
    bike->gearPosition = c.to;
    Frames(1);
    EXPECT_FLOAT_EQ(r->_offset_BIP_L_FOOT_eulerAngles.z, c.foot) << c.from << "->" << c.to;
    EXPECT_FLOAT_EQ(r->_offset_BIP_L_FINGER1_eulerAngles.z, c.foot != 0 ? 30 : 0);
    // With the frame above this makes 8 frames, past the 6 that 0.1 s takes.
    Frames(7);
    EXPECT_FLOAT_EQ(r->_offset_BIP_L_FOOT_eulerAngles.z, 0) << "back after 0.1 s";
    EXPECT_FLOAT_EQ(r->_offset_BIP_L_FINGER11_eulerAngles.z, 0);
  }
}

TEST_F(RiderTest, TheHeadTurnsIntoTheLeanButNeverTiltsBelowLevel) {
  RiderController* r = Seated();
  PastStart(r);
  for (float lean : {-1.0f, -0.5f, 0.0f, 1.0f}) {
    bike->lean.nowRatio = lean;
    Frames(1);
    Vector3 head = r->_offset_BIP_HEAD_eulerAngles[0];
    EXPECT_FLOAT_EQ(head.x, -12.29f * lean);
    EXPECT_FLOAT_EQ(head.y, 16.5f * lean);
    // The first two angles change sign with the lean but this one does not: a lean of -0.5 gives
    // 6.145, -8.25 and +5.
    EXPECT_FLOAT_EQ(head.z, std::fabs(10 * lean));
  }
}

TEST_F(RiderTest, SteeringPicksTheLeanMotionAndItsFrame) {
  RiderController* r = Seated();
  PastStart(r);
  // The sign of the steering picks the side and its size picks the frame, over indices 0 to 10:
  // 0.5 gives frame 5, 1 gives the last one, and 0.25, which falls at 2.5, gives frame 2. The
  // first motion has the leg down and the second is the riding one; speed blends between them.
  struct Case {
    float handle;
    const std::string& first;
    const std::string& second;
    int frame;  // of the 11-frame motions
  } cases[] = {{-0.5f, RiderController::HANG_OFF_LEFT_LEG_DOWN, RiderController::HANG_OFF_LEFT, 5},
               {1, RiderController::HANG_OFF_RIGHT_LEG_DOWN, RiderController::HANG_OFF_RIGHT, 10},
               {0.25f, RiderController::HANG_OFF_RIGHT_LEG_DOWN, RiderController::HANG_OFF_RIGHT, 2}};
  for (const Case& c : cases) {
    bike->handle.now = c.handle;
    Frames(1);
    EXPECT_EQ(r->_bip->base1Motion->name, c.first);
    EXPECT_EQ(r->_bip->base2Motion->name, c.second);
    EXPECT_EQ(r->_bip->baseMotionFrame(), c.frame);
  }
}

TEST_F(RiderTest, TheInsideLegSwingsOutInACornerByTheLeansWeight) {
  // Above the minimum lean of 0.1 the weight falls across a range of 0.55: at 0.4, 0.3 / 0.55 is
  // used up and about 0.45 of the swing remains, while 0.2 still gets all of it. The last three
  // cases fail one start condition each: speed below 10, lean below 0.1, lean above 0.65.
  struct Case {
    float speed, lean;
    float weight;  // -1: never starts
  } cases[] = {{40, 0.2f, 1}, {40, 0.4f, 1 - 0.3f / 0.55f}, {5, 0.3f, -1}, {40, 0.05f, -1}, {40, 0.7f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " km/h, lean " << c.lean);
    SetUp();
    RiderController* r = Seated();
    PastStart(r);
    bike->speed.now = c.speed;
    bike->lean.nowRatio = bike->lean.uNowRatio = c.lean;
    Vector3 swing = RiderController::KESTRY_HANG_OFF_THIGH[1];
    float most = 0;
    // Runs 90 seconds because a hang-off need not begin at once, and keeps the largest swing seen
    // because the leg may be back in place by the last frame.
    for (int i = 0; i < 60 * 90; ++i) {
      Frames(1);
      most = std::fmax(most, r->_offset_BIP_R_THIGH_eulerAngles[1].magnitude());
    }
    if (c.weight < 0)
      EXPECT_EQ(most, 0);
    else
      EXPECT_NEAR(most, swing.magnitude() * c.weight, 1e-3f);
    TearDown();
  }
}

TEST_F(RiderTest, TheHangOffReturnTakesThreeTenthsOfASecondAtTheFrameStep) {
  RiderController* r = Seated();
  PastStart(r);
  bike->speed.now = 40;
  bike->lean.nowRatio = bike->lean.uNowRatio = 0.2f;
  int i = 0;
  while (i < 60 * 120 && r->_offset_BIP_R_THIGH_eulerAngles[1].sqrMagnitude() == 0) Frames(1), ++i;
  ASSERT_GT(r->_offset_BIP_R_THIGH_eulerAngles[1].sqrMagnitude(), 0) << "a hang-off started";
  // A slowed clock in the last frame of the hang-off does not slow the return.
  CTime::instance()->timeScale = 0.01f;
  Frames(1);
  CTime::instance()->timeScale = 1;
  bike->lean.nowRatio = bike->lean.uNowRatio = 0.9f;  // out of range: the leg comes back
  // At full step the return takes 18 frames. Had it kept the slowed step, a hundredth of that, it
  // would need about 1800, and the cap of 100 would end the loop and fail the check.
  int frames = 0;
  while (r->_offset_BIP_R_THIGH_eulerAngles[1].sqrMagnitude() > 0 && frames < 100) Frames(1), ++frames;
  EXPECT_NEAR(frames, 19, 1) << "0.3 s at 60 frames a second";
}

TEST_F(RiderTest, TheChestBreathesOnTheEnvironmentsCurve) {
  RiderController* r = Seated();
  PastStart(r);
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    // Taking off the bike's authored spine angle leaves the breathing alone. The second spine bone
    // must carry the exact opposite, so the two cancel in sum.
    float z = r->_offset_BIP_SPINE1_eulerAngles.z - bike->riderPosition.BIP_SPINE1.z;
    EXPECT_FLOAT_EQ(r->_offset_BIP_SPINE2_eulerAngles.z - bike->riderPosition.BIP_SPINE2.z, -z);
    low = std::fmin(low, z);
    high = std::fmax(high, z);
  }
  EXPECT_GT(high - low, 0.5f) << "it rises and falls";
}

TEST_F(RiderTest, TheLateStepMixesTheBonesTowardTheTargetPose) {
  RiderController::poseUnseen = true;  // the bones are read headless
  RiderController* r = Seated();
  PastStart(r);
  bike->speed.now = 30;
  Frames(2);
  BipController* bip = r->_bip;
  Transform* thigh = bip->bips[BipManager::BIP_L_THIGH].get();
  Vector3 p;
  Quaternion target;
  ASSERT_TRUE(bip->TargetPose(BipManager::BIP_L_THIGH, p, target));
  float before = Quaternion::Angle(thigh->localRotation(), target);
  Frames(1);
  // The target is read again because it can move between frames; each angle is measured against
  // the target of its own frame. Equality is allowed below, since a bone already on its target
  // cannot come closer.
  ASSERT_TRUE(bip->TargetPose(BipManager::BIP_L_THIGH, p, target));
  float after = Quaternion::Angle(thigh->localRotation(), target);
  EXPECT_LE(after, before);
  Frames(120);
  ASSERT_TRUE(bip->TargetPose(BipManager::BIP_L_THIGH, p, target));
  EXPECT_LT(Quaternion::Angle(thigh->localRotation(), target), 0.5f) << "settled on the target";
}

// Headless nothing draws the rider: the late step leaves the bones as they
// are, and a crash poses them for the ragdoll, which starts from that pose.
TEST_F(RiderTest, HeadlessTheBonesWaitUntilACrashPosesThemForTheRagdoll) {
  RiderController* r = Seated();
  PastStart(r);
  bike->speed.now = 30;
  BipController* bip = r->_bip;
  Transform* thigh = bip->bips[BipManager::BIP_L_THIGH].get();
  Quaternion held = thigh->localRotation();
  Frames(30);
  Vector3 p;
  Quaternion target;
  ASSERT_TRUE(bip->TargetPose(BipManager::BIP_L_THIGH, p, target));
  ASSERT_GT(Quaternion::Angle(held, target), 1.0f) << "the fixture must move the target away from the held pose";
  EXPECT_EQ(Quaternion::Angle(thigh->localRotation(), held), 0) << "not posed while nothing draws";

  // No frame runs between this call and the checks, so the bones must be posed, and the ragdoll
  // made, inside the call itself.
  r->OnHitWall({0, 0, 5});
  ASSERT_TRUE(bip->TargetPose(BipManager::BIP_L_THIGH, p, target));
  EXPECT_LT(Quaternion::Angle(thigh->localRotation(), target), 0.5f) << "thirty frames of mixing made up at once";
  ASSERT_NE(r->_ragdoll.get(), nullptr);
  Transform* copied = nullptr;
  // The ragdoll has its own bone hierarchy, so the matching thigh is found by name, depth first,
  // stopping at the first hit.
  std::function<void(Transform*)> find = [&](Transform* t) {
    if (t->gameObject()->name() == thigh->gameObject()->name()) copied = t;
    for (int i = 0; i < t->childCount() && !copied; ++i) find(t->GetChild(i));
  };
  find(r->_ragdoll->transform());
  ASSERT_NE(copied, nullptr);
  EXPECT_LT(Quaternion::Angle(copied->localRotation(), thigh->localRotation()), 0.01f) << "the ragdoll starts from the pose";
}

}  // namespace

namespace {

TEST_F(RiderTest, ARiderWithoutItsClipsSaysSoOnceAndRidesOn) {
  Ground(riding_test::kRoadNormal, -20, 200);
  bike = Bike();
  // The authored rider, its clips taken away before it wakes.
  World::Get().SuspendHooks();
  GameObject* go = Instantiate(Resources::Load("Prefab/Rider/Rider_01"));
  auto* r = go->GetComponent<RiderController>();
  r->modelOriginal->subRoot->GetComponent<Animation>()->clips.clear();
  World::Get().ResumeHooks();
  // Instantiating with the hooks suspended left the rider asleep, so it is woken by hand, after
  // the clips are gone and the hooks are back.
  World::Get().WakeHierarchy(go);
  r->InitializePlay(bike);
  bike->isCrashed = true;
  r->accelerationBrakeHandleEnable = true;
  Frames(30);
  EXPECT_FALSE(r->_animationPlaying) << "no start clip to wait for";
  ASSERT_NE(r->_bip->base1Motion, nullptr) << "riding on the captured motions";
  EXPECT_EQ(CountLogs("\"Start\""), 1);
  // The second round is what tests the once: reversing must work again without its clip, yet add
  // no further message. Thirty frames outlast the 18-frame fade, so each round gets as far as
  // asking for the clip.
  for (int k = 0; k < 2; ++k) {
    r->set_acceleratorBrake(-1);
    Frames(30);
    EXPECT_TRUE(bike->reverse());
    r->set_acceleratorBrake(0);
    Frames(2);
  }
  EXPECT_EQ(CountLogs("\"Reverse\""), 1) << "said once";
}

}  // namespace
