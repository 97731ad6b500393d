// The player's control schemes through the running engine: touches fed as
// the window would, the devices polled by the player's input controller,
// and what reaches the player's rider.
#include "riding/UserInputController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSetting.h"
#include "core/CTime.h"
#include "core/SingleTool.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "race/InGameCameraEffect.h"
#include "race/RaceUIRoot.h"
#include "riding/LinkController.h"
#include "riding/RideTestFixture.h"
#include "riding/RiderController.h"

using engine::GameObject;
using engine::Input;
using engine::TouchAction;
using Code = InputController::InputCode;
using Scheme = GameSetting::Controller;

namespace {

// SetUp builds the road, the track, the race UI and the settings; Attach then writes the scheme
// and makes the player's racer. A test feeds touches or keys, runs Frames so that the controller
// polls them, and reads the result from the rider. Settings have to be written before Attach,
// since the controller takes them over when it is made.
class SchemeTest : public riding_test::RideTest {
 protected:
  MotorbikeController* bike = nullptr;
  RiderController* rider = nullptr;
  UserInputController* player = nullptr;
  RaceUIRoot* ui = nullptr;
  GameSetting* setting = nullptr;
  std::vector<std::pair<Code, float>> sent;  // what the player's onInput carried

  void SetUp() override {
    RideTest::SetUp();
    Ground(riding_test::kRoadNormal, -20, 200);
    StraightTrack(20, 5.5f);
    setting = GameSetting::Current();
    ui = (new GameObject("UI Root (3D)"))->AddComponent<RaceUIRoot>();
  }
  // The player's racer with the scheme; its input controller made after the setting.
  void Attach(Scheme scheme, bool reverse = false) {
    setting->controller = scheme;
    setting->controllerReverse = reverse;
    bike = engine::Instantiate(engine::Resources::Load("Prefab/Motorbike/Motorbike_01"))
               ->GetComponent<MotorbikeController>();
    rider = engine::Instantiate(engine::Resources::Load("Prefab/Rider/Rider_01"))->GetComponent<RiderController>();
    player = engine::Instantiate(engine::Resources::Load("Prefab/Motorbike/UserInputController"))
                 ->GetComponent<UserInputController>();
    InGameManager* manager = InGameManager::instance();
    manager->allLinks.push_back(LinkController::InitializePlay(bike, 0, {0, 0, 10}, {0, 0, 1}, rider, player, true));
    // SetUserRider writes to the rider of this link, so without it the polled input would not
    // reach `rider`. The smart pointer in allLinks keeps the ownership; userLink just points at
    // the same link.
    manager->userLink = manager->allLinks.back().get();
    // Added after InitializePlay, so `sent` holds nothing of what the controller may send while it
    // is being set up.
    player->onInput.Add([this](Code c, float v) { sent.push_back({c, v}); });
  }
  // A touch at a screen ratio (x from the left, y from the bottom).
  static void Touch(int finger, float rx, float ry, TouchAction action) {
    // Ratios are scaled to a 1280 by 720 view: (0.05, 0.2) becomes the pixel (64, 144).
    Input::FeedTouch(finger, rx * 1280, ry * 720, action);
  }
  void Axes(float handle, float axis, const char* what) {
    EXPECT_FLOAT_EQ(rider->handleTarget(), handle) << what;
    EXPECT_FLOAT_EQ(rider->acceleratorBrake(), axis) << what;
  }
};

// ------------------------------------------------------------ the scheme table

TEST_F(SchemeTest, EachSchemeTakesItsDeviceAndSensitivitiesFromTheSettings) {
  // The button device keeps whole numbers: 3.9 becomes 3 and 7.2 becomes 7, so the fraction is
  // cut, not rounded.
  setting->buttonHandleSensitivity = 3.9f;
  setting->buttonAcceleratorSensitivity = 7.2f;
  Attach(Scheme::Button);
  EXPECT_EQ(player->activeButtonController(), &player->buttonController);
  EXPECT_EQ(player->buttonController.x_Sensitivity, 3);
  EXPECT_EQ(player->buttonController.y_Sensitivity, 7);

  struct Tilt {
    float setting, factor;
  };
  for (Tilt t : {Tilt{1, 1}, Tilt{4, 1.501f}}) {
    // A scheme is not swapped on a living controller, so a new case needs a new world, and the
    // setting must be written after SetUp has fetched it again.
    TearDown();
    SetUp();
    setting->accelerometerSensitivity = t.setting;
    Attach(Scheme::Accelerometer1);
    EXPECT_NEAR(player->accelerationController1.sensitivity, t.factor, 1e-5f);
  }

  TearDown();
  SetUp();
  setting->touchHandleSensitivity = 1;
  setting->touchAcceleratorSensitivity = 4;
  Attach(Scheme::Touch1, true);
  // Reversed, the left area gets the rest of the 0.7 default: 1 - 0.7 = 0.3. In the two cases
  // below the gain is the setting plus 2: 1 gives 3 and 4 gives 6.
  EXPECT_FLOAT_EQ(player->touchController.leftAreaRatio, 0.3f);
  EXPECT_FLOAT_EQ(player->touchController.x_Sensitivity, 3);
  EXPECT_FLOAT_EQ(player->touchController.y_Sensitivity, 6);
}

TEST_F(SchemeTest, TheMirroredButtonLayoutIsTheOnlyOnePolled) {
  Attach(Scheme::Button, true);
  EXPECT_EQ(player->activeButtonController(), &player->buttonControllerRevese);
  // x 0.05 is the throttle of the mirrored layout and steering left of the normal one.
  Touch(0, 0.05f, 0.2f, TouchAction::Down);
  Frames(1);
  Axes(0, 1, "mirrored throttle");
  EXPECT_TRUE(ui->isHandleGrip);
  EXPECT_FALSE(ui->isButtonArrowLeft);
}

TEST_F(SchemeTest, ButtonPositionsMapTheBandsOntoTheScreenForTheTutorial) {
  Attach(Scheme::Button);
  InGameButtonController& b = player->buttonController;
  b.leftAreaRatio = {0, 0.2f};
  b.rightAreaRatio = {0.2f, 0.4f};
  b.brakeAreaRatio = {0.6f, 0.8f};
  b.acceleratorAreaRatio = {0.8f, 1};
  Frames(1);
  InGameManager* m = InGameManager::instance();
  // The band's centre is (0 + 0.2) / 2 = 0.1, shifted right by 0.02: 0.12 * 1280 = 153.6. The
  // right band's centre 0.3 is shifted the other way to 0.28, while brake and throttle keep their
  // centres 0.7 and 0.9.
  EXPECT_FLOAT_EQ(m->xLeft, 153.6f);
  EXPECT_FLOAT_EQ(m->xRight, 0.28f * 1280);
  EXPECT_FLOAT_EQ(m->xBrake, 0.7f * 1280);
  EXPECT_FLOAT_EQ(m->xHandle, 0.9f * 1280);

  // A band near the right edge: its shifted centre is clamped to the screen.
  TearDown();
  SetUp();
  Attach(Scheme::Button);
  // Centre 0.99 plus the shift of 0.02 would be 1.01, outside the view; screenMax pulls it back to
  // 0.9.
  player->buttonController.leftAreaRatio = {0.98f, 1};
  player->screenMin = 0.1f;
  player->screenMax = 0.9f;
  Frames(1);
  EXPECT_FLOAT_EQ(InGameManager::instance()->xLeft, 0.9f * 1280);
}

// ------------------------------------------------------------ button scheme

TEST_F(SchemeTest, ButtonBandsDecideByTheFirstBandContainingTheFingerInTheLowerHalf) {
  Attach(Scheme::Button);
  InGameButtonController& b = player->buttonController;
  // Left and brake overlap from 0.25 to 0.3, and the finger at 0.28 lies in both.
  b.leftAreaRatio = {0, 0.3f};
  b.brakeAreaRatio = {0.25f, 0.4f};
  b.rightAreaRatio = {0.45f, 0.55f};
  b.acceleratorAreaRatio = {0.8f, 1};
  struct Case {
    float x, y;
    float handle, axis;
    const char* what;
  };
  for (Case c : {Case{0.28f, 0.2f, -1, 0, "overlap: the left band comes first"},
                 Case{0.35f, 0.2f, 0, -1, "brake"}, Case{0.9f, 0.6f, 0, 0, "upper half ignored"},
                 Case{0.9f, 0.5f, 0, 1, "throttle at half height"}, Case{0.5f, 0.1f, 1, 0, "right"}}) {
    Touch(0, c.x, c.y, TouchAction::Down);
    Frames(1);
    Axes(c.handle, c.axis, c.what);
    Touch(0, c.x, c.y, TouchAction::Up);
    // A touch is still reported in the frame in which it ends, so the second frame is the first
    // one without it.
    Frames(2);
    Axes(0, 0, "released");
  }
}

// A desktop player steers and throttles at once with the keys or a gamepad,
// and sees the bands along the bottom of the view, lit while pressed.
TEST_F(SchemeTest, KeysAndTheGamepadPressTheBandsTogetherAndTheBandsAreDrawn) {
  Attach(Scheme::Button);
  InGameButtonController& b = player->buttonController;
  // band(i) counts 0 left, 1 right, 2 brake, 3 throttle. ASSERT stops the test here, because the
  // lines below dereference the bands.
  for (int i = 0; i < 4; ++i) ASSERT_NE(b.band(i), nullptr) << "band " << i;
  EXPECT_LT(b.band(0)->rect.x, b.band(1)->rect.x);
  EXPECT_LT(b.band(1)->rect.x, b.band(2)->rect.x) << "left, right, brake, throttle from the left";
  EXPECT_LT(b.band(2)->rect.x, b.band(3)->rect.x);
  EXPECT_LT(b.band(3)->rect.y + b.band(3)->rect.height, 720 * 0.5f) << "in the lower half, where they are touched";
  float dark = b.band(3)->color.a;

  Input::FeedKey(engine::KeyCode::RightArrow, true);
  Input::FeedKey(engine::KeyCode::UpArrow, true);
  Frames(1);
  Axes(1, 1, "right arrow and up arrow together");
  EXPECT_TRUE(ui->isButtonArrowRight && ui->isHandleGrip);
  EXPECT_GT(b.band(3)->color.a, dark) << "the throttle band lights";
  EXPECT_GT(b.band(1)->color.a, dark);
  EXPECT_EQ(b.band(0)->color.a, dark);
  Input::FeedKey(engine::KeyCode::RightArrow, false);
  Input::FeedKey(engine::KeyCode::UpArrow, false);
  Input::FeedKey(engine::KeyCode::A, true);
  Input::FeedKey(engine::KeyCode::S, true);
  Frames(1);
  Axes(-1, -1, "A and S");
  Input::FeedKey(engine::KeyCode::A, false);
  Input::FeedKey(engine::KeyCode::S, false);
  // Stick and trigger act like keys: 0.9 on the stick gives a full 1 of steering. The second
  // trigger value is the right one, the throttle.
  Input::FeedStick(0.9f, 0);
  Input::FeedTriggers(0, 1);
  Frames(1);
  Axes(1, 1, "the stick and the right trigger");
  Input::FeedStick(0, 0);
  Input::FeedTriggers(0, 0);
  Frames(1);
  Axes(0, 0, "let go");

  // A pause leaves them drawn and dark; the player's input going takes them away.
  player->OnApplicationPause(true);
  EXPECT_EQ(b.band(3)->color.a, dark);
  // A Ref turns empty when its object is destroyed, so it can be asked after the controller has
  // gone, where the raw pointer from band(0) would dangle.
  engine::Ref<engine::ScreenSprite> band(const_cast<engine::ScreenSprite*>(b.band(0)));
  engine::DestroyImmediate(player->gameObject());
  Frames(1);
  EXPECT_FALSE(band);
}

TEST_F(SchemeTest, ButtonBandsMeasureInsideTheRaceViewAndALaterFingerWins) {
  auto* camera = (new GameObject("Race Camera"))->AddComponent<engine::Camera>();
  camera->rect = {0.1f, 0, 0.8f, 1};
  camera->gameObject()->AddComponent<InGameCameraEffect>();
  Attach(Scheme::Button);
  InGameButtonController& b = player->buttonController;
  b.leftAreaRatio = {0, 0.2f};
  b.rightAreaRatio = {0.49f, 0.51f};
  Frames(1);
  EXPECT_FLOAT_EQ(b.cameraRect().x, 0.1f);
  Touch(0, 0.5f, 0.2f, TouchAction::Down);  // r = (0.5 - 0.1) / 0.8 = 0.5
  Frames(1);
  Axes(1, 0, "right band in the middle of the view");
  Touch(1, 0.15f, 0.2f, TouchAction::Down);  // r = 0.0625: left
  Frames(1);
  Axes(-1, 0, "finger 1 overrides finger 0");
  // Both arrows stay lit because the flags gather over the fingers, while the steering value is
  // overwritten by the later finger.
  EXPECT_TRUE(ui->isButtonArrowLeft && ui->isButtonArrowRight);
}

TEST_F(SchemeTest, ALiftedFingersButtonGoesDarkWhileAnotherFingerStaysDown) {
  Attach(Scheme::Button);
  Touch(0, 0.05f, 0.2f, TouchAction::Down);  // steer left
  Touch(1, 0.9f, 0.2f, TouchAction::Down);   // throttle
  Frames(1);
  EXPECT_TRUE(ui->isButtonArrowLeft);
  EXPECT_TRUE(ui->isHandleGrip);
  Touch(0, 0.05f, 0.2f, TouchAction::Up);
  Frames(2);
  EXPECT_FALSE(ui->isButtonArrowLeft) << "recomputed every frame";
  EXPECT_TRUE(ui->isHandleGrip);
  Axes(0, 1, "only the throttle held");
  Touch(1, 0.9f, 0.2f, TouchAction::Up);
  Frames(2);
  EXPECT_FALSE(ui->isHandleGrip);
}

// ------------------------------------------------------------ touch schemes

TEST_F(SchemeTest, TouchDragsMoveTheSlotsWithinOneAndTopTouchesAreIgnored) {
  setting->touchHandleSensitivity = 1;  // x gain 3
  Attach(Scheme::Touch1);
  const InGamePointController& t = player->touchController;
  Touch(0, 0.2f, 0.3f, TouchAction::Down);
  Frames(1);
  EXPECT_TRUE(t.leftArea().leftArea);
  // The drag covers 0.1 of the width; times the gain of 3 that moves the slot by 0.3, and the
  // handle takes the same value.
  Touch(0, 0.3f, 0.3f, TouchAction::Move);
  Frames(1);
  EXPECT_NEAR(t.leftArea().positionRatio.x, 0.3f, 1e-5f);
  EXPECT_NEAR(rider->handleTarget(), 0.3f, 1e-5f);
  Touch(0, 0.7f, 0.3f, TouchAction::Move);
  Frames(1);
  EXPECT_FLOAT_EQ(t.leftArea().positionRatio.x, 1) << "0.3 + 1.2 is kept at 1";

  // A second finger on the left while the left slot is held takes the right slot.
  Touch(1, 0.1f, 0.3f, TouchAction::Down);
  Frames(1);
  EXPECT_EQ(t.rightArea().id, 1);
  EXPECT_FALSE(t.rightArea().leftArea);

  // A touch beginning at 0.9 of the view's height is ignored for its whole life.
  Touch(0, 0.7f, 0.3f, TouchAction::Up);
  Frames(1);
  sent.clear();
  Touch(2, 0.2f, 0.9f, TouchAction::Down);
  Frames(1);
  Touch(2, 0.5f, 0.5f, TouchAction::Move);
  Frames(1);
  Touch(2, 0.5f, 0.5f, TouchAction::Up);
  Frames(1);
  EXPECT_EQ(t.leftArea().id == 2, false);
  for (auto [code, v] : sent) EXPECT_EQ(code, Code::Handle) << "only the left slot's spring-back: " << v;
}

TEST_F(SchemeTest, AReleasedSlotSpringsBackAndANewTouchContinuesFromWhereItIs) {
  Attach(Scheme::Touch1);
  InGamePointController& t = player->touchController;
  t.x_PlusReturn = 2;
  Touch(0, 0.2f, 0.3f, TouchAction::Down);
  Frames(1);
  t.leftArea().positionRatio.x = 0.5f;
  Touch(0, 0.2f, 0.3f, TouchAction::Up);
  Frames(1);
  // The game clock's step is capped at 0.017 s, a little above a 60 Hz frame.
  float step = CTime::instance()->storedDeltaTime();
  // One released frame at speed 2 per second: with the capped step of 0.017 s the slot would go
  // from 0.5 to 0.466.
  EXPECT_NEAR(t.leftArea().positionRatio.x, 0.5f - 2 * step, 1e-5f);
  Frames(5);
  // Six released frames take at most 6 * 0.034 = 0.204 off, so about 0.3 is left and the new touch
  // catches the slot on its way back.
  float springing = t.leftArea().positionRatio.x;
  EXPECT_GT(springing, 0);
  Touch(0, 0.2f, 0.3f, TouchAction::Down);
  Frames(1);
  EXPECT_FLOAT_EQ(t.leftArea().positionRatio.x, springing) << "a held slot does not spring back";
  Touch(0, 0.2f, 0.3f, TouchAction::Up);
  int frames = 0;
  // The limit of 100 frames turns a slot that does not return into a failed check, not an endless
  // loop.
  for (; frames < 100 && t.leftArea().positionRatio.x > 0; ++frames) Frames(1);
  EXPECT_EQ(t.leftArea().positionRatio.x, 0) << "stops at 0";
  EXPECT_FLOAT_EQ(rider->handleTarget(), 0);
}

TEST_F(SchemeTest, ASpringBackOfHalfAtTwoPerSecondTakesThirteenFramesOfTwoHundredths) {
  // A bare device without bike or controller: the test calls Process itself after each time step.
  InGameTouchController t;
  t.x_PlusReturn = 2;
  int calls = 0;
  t.Initialize([&calls](const InGamePointController::PointData&) { ++calls; });
  t.leftArea().positionRatio.x = 0.5f;
  // The cap is raised from 0.017 to 0.02; otherwise a step would move the slot 0.034 and the way
  // back would take 15 frames.
  CTime::instance()->maximumAllowedTimestep = 0.02f;
  int frames = 0;
  for (; frames < 100 && t.leftArea().positionRatio.x > 0; ++frames) {
    Step(1, 0.02);
    t.Process();
  }
  // A step is 2 * 0.02 = 0.04. Twelve steps leave 0.02, and the thirteenth stops at 0 instead of
  // going below. The callback also reports that last step.
  EXPECT_EQ(frames, 13);
  EXPECT_EQ(calls, 13);
}

TEST_F(SchemeTest, TheSecondTouchSchemeAcceleratesByItselfAndBrakesWhileTheZoneIsHeld) {
  Attach(Scheme::Touch2);
  // No frame has run yet, so this value comes from the setting up of the scheme, not from polling.
  Axes(0, 1, "full throttle at once, before any touch");
  Touch(1, 0.9f, 0.3f, TouchAction::Down);  // the right slot: the brake zone
  Frames(1);
  Axes(0, -1, "held");
  Touch(1, 0.9f, 0.5f, TouchAction::Move);
  Frames(1);
  Axes(0, -1, "a drag changes nothing");
  Touch(1, 0.9f, 0.5f, TouchAction::Up);
  Frames(1);
  Axes(0, 1, "released");
}

// ------------------------------------------------------------ tilt schemes

TEST_F(SchemeTest, TiltIsAveragedOverFiveFramesCutToThousandthsAndShapedOddly) {
  setting->accelerometerSensitivity = 4;  // x 1.501
  Attach(Scheme::Accelerometer1);
  InGameAccelerationController1& d = player->accelerationController1;
  // Symmetric about 0: half the tilt's size.
  d.mulOffset = engine::AnimationCurve({{-2, 1, -0.5f, -0.5f}, {0, 0, -0.5f, 0.5f}, {2, 1, 0.5f, 0.5f}});
  using engine::KeyCode;
  struct Frame {
    bool left, right;
    float x1;
  };
  // Raw tilts +1, 0, 0, -1, -1, -1 average to 1.501, 0.7505, 0.50033, 0,
  // -0.3002 and -0.9006 and are cut toward zero.
  for (Frame f : {Frame{false, true, 1.5f}, Frame{false, false, 0.75f}, Frame{false, false, 0.5f},
                  Frame{true, false, 0}, Frame{true, false, -0.3f}, Frame{true, false, -0.9f}}) {
    // Left held is a raw tilt of -1, right +1. Until five frames are collected the mean runs over
    // those present: the second is (1 + 0) / 2 * 1.501 = 0.7505. The sixth drops the first +1,
    // leaving -3 / 5 * 1.501 = -0.9006.
    Input::FeedKey(KeyCode::LeftArrow, f.left);
    Input::FeedKey(KeyCode::RightArrow, f.right);
    Frames(1);
    EXPECT_NEAR(d.x1(), f.x1, 1e-6f);
    // The curve gives 0.15 for -0.3 as well as for 0.3, so the minus sign of x2 has to be put back
    // by the controller.
    EXPECT_NEAR(d.x2(), f.x1 / 2, 1e-5f) << "negative tilts steer left by the same amount";
    EXPECT_FLOAT_EQ(rider->handleTarget(), d.x2());
  }
  // 0.12345 * 1000 = 123.45 is cut to 123. The negative case tells cutting from rounding down,
  // which would give -0.124.
  EXPECT_FLOAT_EQ(SingleTool::CutPoint(0.12345f, 1000), 0.123f);
  EXPECT_FLOAT_EQ(SingleTool::CutPoint(-0.12345f, 1000), -0.123f);
}

TEST_F(SchemeTest, FirstTiltSchemeRightZoneThrottlesLeftZoneBrakes) {
  Attach(Scheme::Accelerometer1);
  // The steps form one story, not separate cases: fingers stay down from step to step, so
  // reordering them changes the expected axes.
  struct Step {
    int finger;
    float x;
    TouchAction action;
    float axis;
    const char* what;
  };
  Frames(1);
  EXPECT_FLOAT_EQ(rider->acceleratorBrake(), 0) << "nothing until the first touch";
  for (Step s : {Step{0, 0.8f, TouchAction::Down, 1, "right zone"}, Step{1, 0.2f, TouchAction::Down, -1, "left zone"},
                 Step{2, 0.3f, TouchAction::Down, -1, "a second finger on the left is ignored"},
                 Step{2, 0.3f, TouchAction::Up, -1, "and so is its release"},
                 Step{1, 0.2f, TouchAction::Up, 1, "left released while the right is held"},
                 Step{0, 0.8f, TouchAction::Up, -1, "right released"},
                 Step{3, 0.8f, TouchAction::Down, 1, "right again"}}) {
    Touch(s.finger, s.x, 0.3f, s.action);
    Frames(1);
    EXPECT_FLOAT_EQ(rider->acceleratorBrake(), s.axis) << s.what;
  }
  Touch(4, 0.2f, 0.9f, TouchAction::Down);
  Frames(1);
  EXPECT_FALSE(player->accelerationController1.leftAreaTouch()) << "the top band is ignored";
}

TEST_F(SchemeTest, SecondTiltSchemeBrakesForAnyTouchIncludingOneEndingThisFrame) {
  Attach(Scheme::Accelerometer2);
  Frames(1);
  EXPECT_FLOAT_EQ(rider->acceleratorBrake(), 1);
  Touch(0, 0.8f, 0.3f, TouchAction::Down);
  Frames(1);
  EXPECT_FLOAT_EQ(rider->acceleratorBrake(), -1);
  EXPECT_TRUE(ui->isBrake);
  Touch(0, 0.8f, 0.3f, TouchAction::Up);
  Frames(1);
  EXPECT_FLOAT_EQ(rider->acceleratorBrake(), -1) << "ending this frame";
  Frames(1);
  EXPECT_FLOAT_EQ(rider->acceleratorBrake(), 1);
  EXPECT_FALSE(ui->isBrake);
  Touch(1, 0.5f, 0.9f, TouchAction::Down);
  Frames(1);
  EXPECT_FLOAT_EQ(rider->acceleratorBrake(), 1) << "the top band is ignored";
}

// ------------------------------------------------------------ pause and latch

TEST_F(SchemeTest, APauseLeavesTheBikeNeitherBrakingNorSteering) {
  struct Case {
    Scheme scheme;
    float x, y;  // a held touch that steers or brakes before the pause
    float handle, axis;
  };
  // The last two numbers are the axes expected after the pause. Touch1 falls to 0; the other three
  // return to 1, because their held brake touch then counts as released.
  for (Case c : {Case{Scheme::Touch1, 0.2f, 0.3f, 0, 0}, Case{Scheme::Touch2, 0.9f, 0.3f, 0, 1},
                 Case{Scheme::Accelerometer1, 0.2f, 0.3f, 0, 1}, Case{Scheme::Accelerometer2, 0.5f, 0.3f, 0, 1}}) {
    TearDown();
    SetUp();
    Attach(c.scheme);
    Touch(0, c.x, c.y, TouchAction::Down);
    Frames(1);
    Touch(0, c.x + 0.05f, c.y + 0.1f, TouchAction::Move);
    Frames(1);
    engine::World::Get().BroadcastApplicationPause(true);
    // Checked before another frame runs, so the pause handling alone has to have changed the axes.
    Axes(c.handle, c.axis, ("scheme " + std::to_string(static_cast<int>(c.scheme))).c_str());
    engine::World::Get().BroadcastApplicationPause(false);
  }
}

TEST_F(SchemeTest, TheSchemeIsLatchedWhenTheControllerIsMade) {
  Attach(Scheme::Touch2);
  setting->controller = Scheme::Button;
  // This spot tells the schemes apart: it would be throttle in the button layout and is the brake
  // zone of Touch2.
  Touch(0, 0.9f, 0.2f, TouchAction::Down);
  Frames(1);
  EXPECT_EQ(player->controller(), static_cast<int>(Scheme::Touch2));
  Axes(0, -1, "still the second touch scheme's brake zone");
}

}  // namespace

namespace {

// The times fit a straight line between the ends: 5.5 is halfway from 1 to 10, so 1 - 0.9 / 2 =
// 0.55. Sensitivities outside 1 to 10 are held at the nearer end, as 0 and -3 give 1 and 12 gives
// 0.1.
TEST(ButtonFadeTime, RunsFromMaxAtOneDownToMinAtTen) {
  struct Case {
    float sensitivity, time;
  };
  for (Case c : {Case{1, 1}, Case{10, 0.1f}, Case{5.5f, 0.55f}, Case{0, 1}, Case{-3, 1}, Case{12, 0.1f}})
    EXPECT_NEAR(InGameButtonController::GetFadeTime(0.1f, 1, c.sensitivity), c.time, 1e-5f) << c.sensitivity;
}

}  // namespace
