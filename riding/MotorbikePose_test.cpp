/*
 * Checks how the bike's visible parts and effects follow the driving state: the pitch limit, the
 * body's spring and tilt, the shadow halves, the skid effects and the dust emitter. Most tests lay
 * a road, place a bike, set an input or a state value and then step the world frame by frame. They
 * gather the extremes and the largest change per frame along the way, because an end state alone
 * would not show a limit or a rate being broken in between. Rates are checked at 60 frames a
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/CTime.h"
#include "core/SingleTool.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "riding/FrontRearTireSkidController.h"
#include "riding/MotorbikeModel.h"
#include "riding/ParticleController.h"
#include "riding/RideTestFixture.h"
#include "riding/TireSkidController.h"

using namespace engine;

namespace {

class PoseTest : public riding_test::RideTest {
 protected:
  static float Pitch(Transform* t) { return SingleTool::To180Angle(t->localEulerAngles().x); }
  // The visible body moves relative to the root, so its local position and rotation show the
  // suspension alone, without the road's slope.
  Transform* Body(MotorbikeController* bike) { return bike->model->body->transform(); }
};

TEST_F(PoseTest, ThePitchLimitHoldsAfterTheGroundHasTiltedTheBike) {
  // A 15 degree climb with a limit of 5 degrees either way.
  auto* go = new GameObject("Climb");
  go->set_layer(riding_test::kRoadNormal);
  auto mesh = std::make_shared<Mesh>();
  // Height gained per metre, about 0.27. The slope passes through height 0 at z = 0.
  float rise = std::tan(15 * Mathf::Deg2Rad);
  mesh->set_vertices({{-30, -20 * rise, -20}, {-30, 200 * rise, 200}, {30, 200 * rise, 200}, {30, -20 * rise, -20}});
  // Two triangles share the diagonal from corner 0 to corner 2, both wound so that their normals
  // point up toward the bike.
  mesh->set_triangles({0, 1, 2, 0, 2, 3});
  go->AddComponent<MeshCollider>()->sharedMesh = mesh;
  MotorbikeController* bike = Bike();
  bike->xLimitAngleOnEnv = {-5, 5};
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_LE(std::fabs(Pitch(Root(bike))), 5 + 1e-3f) << "frame " << i;
  }
  // Without the limit the slope would ask for -15. Resting exactly on -5 shows that the limit is
  // at work, not that the bike failed to tilt.
  EXPECT_NEAR(Pitch(Root(bike)), -5, 1e-3f) << "nose up, held at the limit";
}

TEST_F(PoseTest, AHardLandingSinksTheBodyByAtMostFifteenCentimetresAndItRisesBack) {
  Ground(riding_test::kRoadNormal, -20, 200);
  MotorbikeController* bike = Bike();
  Frames(2);
  float rest = Body(bike)->localPosition().y;
  // Stands for a hard landing without needing a fall. It is large enough to drive the body to its
  // lowest allowed point.
  bike->suspensionHeightForce = 40;
  float lowest = 0, fastestRise = 0, last = 0;
  bool back = false;
  for (int i = 0; i < 600 && !back; ++i) {
    Frames(1);
    float sink = Body(bike)->localPosition().y - rest;
    lowest = std::fmin(lowest, sink);
    if (sink > last) fastestRise = std::fmax(fastestRise, sink - last);
    // The first frames are left out because the body may still be at rest before the force has
    // moved it, which would end the loop at once.
    back = i > 2 && std::fabs(sink) < 1e-6f;
    last = sink;
  }
  EXPECT_NEAR(lowest, -0.15f, 1e-4f);
  EXPECT_TRUE(back) << "the body comes back to its rest position";
  // 0.4 x 2.5 is one metre a second, or about 0.0167 m in a frame.
  EXPECT_NEAR(fastestRise, 0.4f * 2.5f / 60, 1e-3f) << "at one metre a second";
  EXPECT_FLOAT_EQ(bike->suspensionHeightCompressSpring, 0);
}

TEST_F(PoseTest, TheBodyPitchesBackUnderThrottleAndForwardUnderBrakesByFourDegreesAtMost) {
  Ground(riding_test::kRoadNormal, -20, 400);
  MotorbikeController* bike = Bike();
  Quaternion rest = Body(bike)->localRotation();
  ASSERT_EQ(bike->suspensionAngle, 0);
  bike->set_accelerator(1);
  float most = 0, before = 0, fastest = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    most = std::fmin(most, bike->suspensionAngle);
    fastest = std::fmax(fastest, std::fabs(bike->suspensionAngle - before));
    before = bike->suspensionAngle;
  }
  EXPECT_LT(most, -1) << "nose up";
  EXPECT_GE(most, -4);
  // The target grows with the speed difference and stops at 4 degrees: a difference of 40 gives
  // -2, and 80 or more gives -4.
  EXPECT_NEAR(bike->suspensionAngle, -std::fmin(4 * bike->followSpeed.diff / 80, 4), 0.05f) << "on its target";
  EXPECT_LE(fastest, 20.0f / 60 + 1e-4f) << "at 20 degrees a second";
  // Ties the number to what is seen: the body's rotation must be its rest rotation turned by the
  // suspension angle.
  EXPECT_LT(Quaternion::Angle(Body(bike)->localRotation(),
                              rest * Quaternion::Euler(bike->suspensionAngle, 0, 0)),
            1e-2f);
  bike->set_brake(1);
  float forward = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    forward = std::fmax(forward, bike->suspensionAngle);
  }
  EXPECT_GT(forward, 0) << "nose down";
  EXPECT_LE(forward, 4 + 1e-4f);
}

TEST_F(PoseTest, TheShadowHalfOnTheLeansSideGrowsAndTheOtherShrinks) {
  Ground(riding_test::kRoadNormal, -20, 400);
  MotorbikeController* bike = Bike();
  Transform* shadow = bike->v.pt_shadow.get();
  ASSERT_NE(shadow, nullptr);
  ASSERT_EQ(shadow->childCount(), 2);
  EXPECT_EQ(bike->model->shadow.get(), nullptr) << "the authored shadow gives way";
  SpeedUp(bike, 80);
  for (float side : {1.0f, -1.0f}) {
    bike->handle.target = side;
    Frames(90);
    float u = bike->lean.uNowRatio;
    // Makes sure that the bike leans enough for the two halves to differ clearly; near zero lean
    // the checks below would prove little.
    ASSERT_GT(u, 0.3f);
    float w = bike->v.pt_baseShadowScale.x;
    // With a base width of 1 and a lean ratio of 0.5, the shrinking half is 0.7 and the growing
    // one 2.25. The shrinking side stops at 0, since a negative width would flip it over.
    float shrunk = std::fmax(w - 0.6f * u, 0.0f), grown = w + 2.5f * u;
    float left = bike->v.pt_leftHalfShadow->localScale().x, right = bike->v.pt_rightHalfShadow->localScale().x;
    // The left half is mirrored, so its x scale is negative and growing makes it more so.
    EXPECT_NEAR(left, side > 0 ? -shrunk : -grown, 1e-4f) << side;
    EXPECT_NEAR(right, side > 0 ? grown : shrunk, 1e-4f) << side;
    Vector3 at = shadow->position(), root = Root(bike)->position();
    EXPECT_NEAR(at.x, root.x, 1e-4f);
    EXPECT_NEAR(at.z, root.z, 1e-4f);
    EXPECT_NEAR(at.y, bike->v.g_shadowDepth, 1e-4f);
  }
}

TEST_F(PoseTest, HardBrakingOnTarmacSkidsWithSoundDustAndMarksButOnDirtNot) {
  struct Case {
    int layer;
    bool skid;
  } cases[] = {{riding_test::kRoadNormal, true}, {riding_test::kRoadDirt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    // Each surface gets its own set-up and tear-down inside the pair the framework runs around the
    // test, so the dirt ride does not start in the tarmac ride's world.
    SetUp();
    Ground(c.layer, -20, 400);
    MotorbikeController* bike = Bike();
    SpeedUp(bike, 80);
    bike->set_brake(1);
    float most = 0;
    bool dust = false, marked = false, matched = true;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      most = std::fmax(most, bike->v.tireBrakeSkidVolume);
      dust = dust || bike->model->roadSkidDust->quantity() > 0;
      // Proportion is checked only while there is a skid; on dirt matched simply stays true.
      if (bike->v.tireBrakeSkidVolume > 0) {
        matched = matched && bike->v.tireBrakeSkidVolume == bike->tireLock;
        TireSkidController* rear = bike->model->frontRearTireSkid->rearTireBrakeSkid.get();
        marked = marked || std::fabs(rear->width - MotorbikeController::TIRE_BRAKE_SKID_WIDTH * bike->tireLock) < 1e-6f;
      }
    }
    EXPECT_EQ(most > 0, c.skid);
    EXPECT_EQ(dust, c.skid);
    EXPECT_EQ(marked, c.skid);
    EXPECT_TRUE(matched) << "in proportion to the lock";
    TearDown();
  }
}

TEST_F(PoseTest, SettlingDustSwitchesItsObjectOffOnlyOnceTheLastParticleHasDied) {
  auto* go = new GameObject("Dust");
  auto* emitter = go->AddComponent<ParticleSystem>();
  emitter->emissionRateMin = 10;
  emitter->emissionRateMax = 20;
  emitter->startLifetimeMin = emitter->startLifetimeMax = 0.5f;
  auto* dust = go->AddComponent<ParticleController>();
  // No frame has run yet, so the emitter's rates are taken when the component is added. They have
  // to be set before that.
  EXPECT_FLOAT_EQ(dust->_minEmission, 10);
  EXPECT_FLOAT_EQ(dust->_maxEmission, 20);
  dust->quantityFade = 100;  // at once
  dust->set_quantity(0.5f);
  Frames(10);
  // Both ends of the range scale by the same factor, here 5, which keeps their ratio.
  EXPECT_FLOAT_EQ(emitter->emissionRateMin, 50);
  EXPECT_FLOAT_EQ(emitter->emissionRateMax, 100);
  ASSERT_GT(emitter->particleCount(), 0);
  dust->set_quantity(0);
  Frames(2);
  EXPECT_TRUE(go->activeSelf()) << "its particles still live";
  // Particles live half a second, 30 frames. Two frames after the stop some remain; after 42 the
  // last one is gone.
  Frames(40);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(dust->active());
  dust->set_quantity(0.3f);
  // Checked without a frame in between: setting a quantity must switch the object on by itself.
  EXPECT_TRUE(go->activeSelf());
}

}  // namespace
