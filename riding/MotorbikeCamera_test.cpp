// The race camera on a bike: the opening pitch, stepping through the modes,
// the return to the chosen mode, the rotation lag by speed, the shake, the
// HUD elements' poses and the lens flare's offset.
#include "riding/MotorbikeCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/CTime.h"
#include "core/SingleTool.h"
#include "engine/physics/BoxCollider.h"
#include "race/InGameCameraEffect.h"
#include "race/UI_InGame_Main.h"
#include "riding/LensFlareHelper.h"
#include "riding/Ragdoll.h"
#include "riding/RiderController.h"
#include "riding/RideTestFixture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Every test runs on a fresh scene with ground, one bike at z = 10, one camera and three HUD
// anchors. SetUp leaves the camera unbound: a test calls Bind to attach it to the bike and open a
// mode, so fields set before Bind are already in place when the mode opens.
class CameraTest : public riding_test::RideTest {
 protected:
  MotorbikeController* bike = nullptr;
  MotorbikeCamera* cam = nullptr;
  engine::Transform *centre = nullptr, *left = nullptr, *right = nullptr;

  void SetUp() override {
    RideTest::SetUp();
    Ground(riding_test::kRoadNormal, -20, 200);
    bike = Bike({0, 0, 10});
    MakeCamera();
    centre = (new GameObject("Action"))->transform();
    left = (new GameObject("Action Left"))->transform();
    right = (new GameObject("Action Right"))->transform();
    Frames(1);
  }
  // Points cam at a new camera and leaves an earlier one in the scene. The depth and height belong
  // to the mode at index 1, which most tests open.
  void MakeCamera() {
    auto* go = new GameObject("Race Camera");
    go->AddComponent<engine::Camera>();
    cam = go->AddComponent<MotorbikeCamera>();
    cam->thirdPersonCamera2.depth = -4;
    cam->thirdPersonCamera2.height = 1.5f;
  }
  void Bind(int index) { cam->Initialize(bike, nullptr, index, centre, left, right); }
};

TEST_F(CameraTest, TheFirstChaseModeStartsFourDegreesAboveTheTargetAndEasesBack) {
  Bind(1);
  // Mode indices count from 0 while the member names count from 1: index 1 is thirdPersonCamera2,
  // index 2 is thirdPersonCamera3 and index 3 is thirdPersonFixCamera1.
  auto* mode = dynamic_cast<MotorbikeCamera::ThirdPersonCamera1*>(cam->selectCamera());
  ASSERT_EQ(mode, &cam->thirdPersonCamera2);
  float target = SingleTool::To180Angle(MotorbikeCamera::target()->eulerAngles().x);
  EXPECT_NEAR(mode->pitch() - target, 4, 1e-3f);
  // From here the excess over the target may shrink or stand still on each frame but not grow; the
  // 1e-4 allows for float noise. After 60 frames less than 0.1 of the 4 degrees may be left.
  float last = mode->pitch() - target;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    float now = mode->pitch() - target;
    EXPECT_LE(now, last + 1e-4f);
    last = now;
  }
  EXPECT_LT(std::fabs(last), 0.1f);
  // A second open of a mode adds nothing: the extra pitch belongs to the first.
  cam->ChangeCamera(2);
  EXPECT_NEAR(cam->thirdPersonCamera3.pitch(), target, 0.1f);
}

TEST_F(CameraTest, StepsWrapAroundAndSkipSystemModesUnlessAskedFor) {
  Bind(1);
  // With both fixed cameras marked as system modes, a plain step may land on 0, 1 or 2. So from 2
  // it goes to 0, while a step that admits system modes goes from 2 to 3.
  cam->thirdPersonFixCamera1.system = cam->thirdPersonFixCamera2.system = true;
  struct Case {
    int from;
    bool system;
    int to;
  };
  for (Case c : {Case{4, false, 0}, Case{2, false, 0}, Case{0, false, 1}, Case{2, true, 3}, Case{4, true, 0}}) {
    cam->selectCameraIndex = c.from;
    // The argument's type picks the overload: a bool steps from selectCameraIndex to the next
    // mode, an int opens the mode with that index. Passing 0 or 1 in place of false or true would
    // test something else.
    cam->ChangeCamera(c.system);
    EXPECT_EQ(cam->selectCameraIndex, c.to) << c.from << (c.system ? " with" : " without") << " system modes";
    EXPECT_EQ(cam->selectCamera(), cam->camera(c.to));
  }
  // Every mode a system mode: the player's step stays where it is.
  for (int i = 0; i < MotorbikeCamera::CAMERA_COUNT; ++i) cam->camera(i)->system = true;
  // The index is written directly, which opens nothing, so the mode open at this point is
  // remembered to show that the refused step leaves it open.
  cam->selectCameraIndex = 2;
  MotorbikeCamera::DefaultCamera* open = cam->selectCamera();
  cam->ChangeCamera(false);
  EXPECT_EQ(cam->selectCameraIndex, 2);
  EXPECT_EQ(cam->selectCamera(), open);
}

TEST_F(CameraTest, AResultModeThenResetReturnsToThePlayersMode) {
  Bind(2);
  cam->ChangeCamera(3);
  EXPECT_EQ(cam->selectCamera(), &cam->thirdPersonFixCamera1);
  // Opening a mode by number leaves the player's index at 2, and that index is what ResetCamera
  // goes back to.
  EXPECT_EQ(cam->selectCameraIndex, 2);
  cam->ResetCamera();
  EXPECT_EQ(cam->selectCamera(), &cam->thirdPersonCamera3);
  // -1 keeps the index the camera had.
  Bind(-1);
  EXPECT_EQ(cam->selectCamera(), &cam->thirdPersonCamera3);
}

TEST_F(CameraTest, TheChaseRotationLagsAtAStandAndNotFrom35KmH) {
  for (auto [kph, lagged] : {std::pair{0.0f, true}, std::pair{35.0f, false}, std::pair{80.0f, false}}) {
    Bind(1);
    Frames(1);
    Quaternion before = MotorbikeCamera::target()->rotation();
    // Turns the bike 30 degrees about its own up axis in one go, so the camera has a known gap to
    // close.
    Root(bike)->set_rotation(Root(bike)->rotation() * Quaternion::Euler(0, 30, 0));
    bike->speed.now = kph;
    // Called directly, so that no bike frame runs in between and replaces the speed set above.
    cam->LateUpdate();
    Quaternion target = MotorbikeCamera::target()->rotation();
    float behind = Quaternion::Angle(cam->thirdPersonCamera2.lagRotation(), target);
    if (lagged) {
      // One frame of a 0.07 s lag: about a quarter of the way.
      float t = CTime::instance()->deltaTime() / 0.07f;
      // At 60 frames a second t is about 0.0167 / 0.07 = 0.24, so of a 30 degree turn about 23
      // degrees should remain.
      EXPECT_NEAR(behind, Quaternion::Angle(before, target) * (1 - t), 1.5f) << kph;
    } else {
      EXPECT_LT(behind, 0.01f) << kph;
    }
    // Undone so that the next speed starts from the same heading.
    Root(bike)->set_rotation(before);
  }
}

TEST_F(CameraTest, TheShakeJumpsToFullAtRandomIntervalsAndDecaysBetween) {
  MotorbikeCamera::CameraWave wave;
  // Both curves are flat at 1, so a value of exactly 1 marks a jump and anything lower is the
  // decay alone.
  wave.baseWaveGraph = engine::AnimationCurve::Constant(0, 3, 1);
  wave.amplitudeGraph = engine::AnimationCurve::Constant(0, 1, 1);
  wave.Initialize();
  const float dt = 1.0f / 60;
  EXPECT_FLOAT_EQ(wave.Get(dt, 100), 1) << "full at the first frame";
  float last = 1, since = 0;
  int jumps = 0;
  for (int i = 0; i < 600; ++i) {
    float v = wave.Get(dt, 100);
    since += dt;
    if (v == 1) {
      EXPECT_GE(since, 0.1f - 1e-4f);
      // Jumps can be seen only on whole frames, so the longest gap of 1 s may appear one frame
      // longer.
      EXPECT_LE(since, 1.0f + dt);
      since = 0;
      ++jumps;
    } else {
      EXPECT_LT(v, last);
    }
    last = v;
  }
  // 600 frames are 10 s. Gaps averaging about 0.55 s, the middle of the permitted range, would
  // give some 18 jumps, so 10 leaves room for chance.
  EXPECT_GE(jumps, 10);
}

TEST_F(CameraTest, HudElementsAreScaledOncePerOpenAndRestoredOnClose) {
  // The two settings go to different modes, scale to index 1 and spacing to index 0, so each check
  // shows which mode's change is in force.
  cam->thirdPersonCamera2.UIActionScaleRatio = 2;
  cam->thirdPersonCamera1.UIActionWidthSpace = 30;
  left->set_localPosition({-100, 0, 0});
  Bind(1);
  EXPECT_FLOAT_EQ(left->localScale().x, 2);
  cam->ChangeCamera(1);
  // Reopening the same mode must still give 2. Without the restore on closing, the second open
  // would scale an already scaled element to 4.
  EXPECT_FLOAT_EQ(left->localScale().x, 2) << "closing restores before the next open";
  EXPECT_FLOAT_EQ(right->localScale().y, 2);
  cam->ChangeCamera(0);
  EXPECT_FLOAT_EQ(left->localScale().x, 1);
  EXPECT_FLOAT_EQ(left->localPosition().x, -130) << "the other chase kind moves the sides apart";
  cam->ChangeCamera(3);
  EXPECT_FLOAT_EQ(left->localPosition().x, -100);
}

TEST_F(CameraTest, ABikeWithoutTopSpeedHasNoSpeedRatio) {
  // Clears all the parts of the top speed while the bike still moves, so a ratio of speed to top
  // speed would divide 20 by 0. The ratio must be 0 and the camera position must stay finite.
  bike->speed.top = bike->speed.topOffset1 = bike->speed.topOffset2 = 0;
  bike->speed.now = 20;
  Bind(1);
  Frames(3);
  EXPECT_EQ(cam->thirdPersonCamera2.speedRatio(), 0);
  EXPECT_TRUE(std::isfinite(cam->transform()->position().x));
}

TEST_F(CameraTest, TheLensFlareKeepsItsOffsetFromTheCamera) {
  auto* flareObject = new GameObject("Lens Flare");
  auto* flare = flareObject->AddComponent<LensFlareHelper>();
  MakeCamera();  // a camera finds the flare when it starts
  Frames(1);
  // The flare follows the second camera, the one cam now points at, not the one SetUp made.
  flare->target = cam->transform();
  flare->offset = {10, 20, 30};
  Bind(1);
  Frames(5);
  EXPECT_EQ(cam->lensFlare(), flare);
  Vector3 d = flareObject->transform()->localPosition() - cam->transform()->localPosition();
  EXPECT_NEAR((d - Vector3(10, 20, 30)).magnitude(), 0, 1e-3f);
}

TEST_F(CameraTest, TheCameraFollowsTheBikeBehindItAndTheTargetRidesOnTheCrash) {
  Bind(1);
  SpeedUp(bike, 60, 600);
  Vector3 toCamera = cam->transform()->position() - Root(bike)->position();
  // A negative dot product with the bike's forward direction means that the camera lies on the
  // rear side, whatever the bike's heading.
  EXPECT_LT(Vector3::Dot(toCamera, Root(bike)->forward()), 0) << "behind the bike";
  EXPECT_GT(toCamera.y, 0.5f) << "above it";
  auto* ragdoll = (new GameObject("Ragdoll"))->transform();
  ragdoll->set_position({50, 3, 50});
  cam->ChangeLocalPosTargetCamera(ragdoll, Vector3());
  EXPECT_NEAR((MotorbikeCamera::target()->position() - Vector3(50, 3, 50)).magnitude(), 0, 1e-4f);
  cam->ResetCamera();
  EXPECT_EQ(MotorbikeCamera::target()->parent(), bike->model->render.get());
}

}  // namespace

namespace {

TEST_F(CameraTest, ACrashPutsTheTargetOnTheRagdollAndTheRespawnBackOnTheBike) {
  StraightTrack(30, 5.5f);
  bike->user = true;
  RiderController* rider = Rider(bike);
  auto* hud = (new GameObject("UI Root (3D)"))->AddComponent<UI_InGame_Main>();
  cam->gameObject()->AddComponent<InGameCameraEffect>();
  Frames(1);
  ASSERT_EQ(hud->motorbikeCamera.get(), cam) << "the race screen takes the race camera's controller";
  Bind(1);
  auto* wall = new GameObject("Wall");
  // Layer 10 is the one that the bike's forward probe treats as a road limit.
  wall->set_layer(10);
  // The box is 1 deep around z = 60.5, so its near face stands at z = 60, 50 ahead of the bike's
  // start.
  wall->transform()->set_position({0, 1, 60.5f});
  wall->AddComponent<engine::BoxCollider>()->size = Vector3(12, 2, 1);
  hud->speedCheckCol = 80;
  bool crashed = false;
  for (int i = 0; i < 600 && !crashed; ++i) {
    bike->set_accelerator(1);
    Frames(1);
    crashed = bike->isCrashed;
  }
  ASSERT_TRUE(crashed);
  Frames(1);
  ASSERT_TRUE(rider->_ragdoll);
  EXPECT_EQ(MotorbikeCamera::target()->parent(), rider->_ragdoll->transform());
  // Allows at most 240 frames for the respawn and stops as soon as the crash flag clears.
  for (int i = 0; i < 60 * 4 && bike->isCrashed; ++i) Frames(1);
  EXPECT_FALSE(bike->isCrashed);
  EXPECT_EQ(MotorbikeCamera::target()->parent(), bike->model->render.get()) << "the respawn resets the camera";
}

}  // namespace
