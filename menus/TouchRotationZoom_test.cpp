// The showroom's touch orbit and zoom, through the engine's touches as they
// come in frame by frame: a drag must start on the target, a third finger is
// ignored, a pinch zooms and its end leaves the gesture on, a flick keeps
// turning for a moment, and a lost end or a lost focus never holds the next
// gesture back. The rig's pitch and yaw limits, and the wheel's zoom.
#include "menus/TouchRotationZoom.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/CTime.h"
#include "core/ScreenTool.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "ui/UITestKit.h"
#include "menus/AutoTouchRotationZoom.h"

using engine::Input;
using engine::TouchAction;
using engine::Vector2;
using engine::Vector3;

namespace {

// Each test feeds raw touches through engine::Input and then steps the engine a frame, so a fed
// event passes through the whole path: engine input, the touch controller, the gesture step and
// the rig's hooks. The camera sits 6 units from a 2-unit box, which appears at the middle of the
// screen.
class TouchOrbitTest : public UITest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* target = new engine::GameObject("Stand");
    target->set_layer(8);
    target->AddComponent<engine::BoxCollider>()->size = Vector3(2, 2, 2);
    auto* go = new engine::GameObject("Showroom Camera");
    // The object stays inactive while the rig is filled in, and is switched on once its target and
    // base position are set.
    go->SetActive(false);
    go->AddComponent<engine::Camera>();
    rig = go->AddComponent<AutoTouchRotationZoom>();
    rig->activeTarget = target->transform();
    rig->basePosition = Vector3(0, 0, -6);
    // With no slow turn, a change of view comes from the input a test feeds; the last test sets a
    // speed of its own.
    rig->autoRotationSpeed = 0;
    go->SetActive(true);
    Step(1);
    // The two touch points below are measured from the screen size, so it is refreshed first.
    ScreenTool::Refresh();
    onTarget = Vector2(ScreenTool::width * 0.5f, ScreenTool::height * 0.5f);
    beside = Vector2(40, 40);
  }
  // The yaw one finger's move of dx pixels gives.
  float YawOf(float dx) const { return dx / ScreenTool::width * rig->rotationSensitivity; }
  // Moves the finger in equal parts, one per frame: a dx of 90 in 3 steps travels 30 pixels a
  // frame. The lift is fed at the last move's position, so it adds no travel. steps must be at
  // least 1.
  void Drag(Vector2 from, float dx, int steps) {
    Input::FeedTouch(0, from.x, from.y, TouchAction::Down);
    Step(1);
    for (int i = 1; i <= steps; ++i) {
      Input::FeedTouch(0, from.x + dx * i / steps, from.y, TouchAction::Move);
      Step(1);
    }
    Input::FeedTouch(0, from.x + dx, from.y, TouchAction::Up);
    Step(1);
  }
  AutoTouchRotationZoom* rig = nullptr;
  Vector2 onTarget, beside;
};

TEST_F(TouchOrbitTest, ADragTurnsTheViewOnlyWhenItStartsOnTheTarget) {
  // Checks the premise of both cases first: without it, a misplaced target would make the "beside"
  // case pass for nothing.
  ASSERT_TRUE(rig->HitsTarget(onTarget));
  ASSERT_FALSE(rig->HitsTarget(beside));
  // Momentum would go on turning after the lift, and the yaw could not be compared with the
  // finger's travel alone.
  rig->rotationMomentum = false;
  struct Case {
    Vector2 start;
    bool turns;
  } cases[] = {{beside, false}, {onTarget, true}};
  for (const Case& c : cases) {
    float yaw = rig->touchRotation.y;
    Input::FeedTouch(0, c.start.x, c.start.y, TouchAction::Down);
    Step(1);
    EXPECT_EQ(rig->on, c.turns);
    EXPECT_EQ(rig->autoRotation, !c.turns) << "the slow turn waits while the finger is down";
    for (int i = 1; i <= 4; ++i) {
      Input::FeedTouch(0, c.start.x + 30 * i, c.start.y, TouchAction::Move);
      Step(1);
    }
    Input::FeedTouch(0, c.start.x + 120, c.start.y, TouchAction::Up);
    Step(1);
    // Four moves of 30 pixels make 120; on a screen 1200 wide with sensitivity 500 that is 120 /
    // 1200 * 500 = 50 degrees.
    EXPECT_NEAR(rig->touchRotation.y - yaw, c.turns ? YawOf(120) : 0, 1e-3);
    EXPECT_FALSE(rig->on);
    EXPECT_TRUE(rig->autoRotation) << "restored when the finger lifts";
  }
}

TEST_F(TouchOrbitTest, APressOnAMenuOverTheTargetLeavesTheViewAlone) {
  engine::Canvas* canvas = MakeCanvas("Popup");
  auto* dim = new engine::GameObject("Dim");
  dim->transform()->SetParent(canvas->transform(), false);
  // Large enough to lie over the target at the middle of the screen, where both the drag and the
  // wheel are tried.
  dim->AddComponent<engine::RectTransform>()->sizeDelta = Vector2(4000, 4000);
  dim->AddComponent<engine::Image>();
  Step(1);
  float yaw = rig->touchRotation.y;
  Drag(onTarget, 120, 4);
  EXPECT_FLOAT_EQ(rig->touchRotation.y, yaw);
  Input::FeedMouse(onTarget.x, onTarget.y);
  Step(1);
  Input::FeedScroll(0, 3);
  Step(1);
  EXPECT_FLOAT_EQ(rig->touchZoomRatio, 0) << "nor does the wheel over it";
  engine::DestroyImmediate(canvas->gameObject());
  Step(1);
  Drag(onTarget, 120, 4);
  // Momentum is left on here, so the direction is checked and not an exact angle.
  EXPECT_GT(rig->touchRotation.y - yaw, 0) << "with the menu gone the drag turns the view";
}

TEST_F(TouchOrbitTest, ThePitchStopsAtItsLimitsAndTheYawKeepsWithinOneTurn) {
  // Calls the rig's hooks directly, without touches. The drag's y adds to the pitch, held between
  // -90 and 8; its x adds to the yaw, which drops whole turns and keeps its sign: 700 + 25 = 725
  // becomes 5, and -725 becomes -5.
  struct Case {
    Vector3 start;
    Vector2 delta;
    float pitch, yaw;
  } cases[] = {
      {{0, 0, 0}, {0, 20}, 8, 0},        {{0, 0, 0}, {0, -120}, -90, 0},
      {{0, 700, 0}, {25, 0}, 0, 5},      {{0, -700, 0}, {-25, 0}, 0, -5},
      {{-40, 10, 0}, {5, 10}, -30, 15},
  };
  for (const Case& c : cases) {
    rig->touchRotation = c.start;
    rig->OnRotationTouch(c.delta, engine::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(rig->touchRotation.x, c.pitch);
    EXPECT_NEAR(rig->touchRotation.y, c.yaw, 1e-3);
  }
  // The zoom ratio is held between -1 and 1: 0.9 + 0.5 stops at 1, then 1 - 5 stops at -1. The
  // second call passes Began, and its delta counts all the same.
  rig->touchZoomRatio = 0.9f;
  rig->OnZoomTouch(0.5f, engine::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(rig->touchZoomRatio, 1);
  rig->OnZoomTouch(-5, engine::TouchPhase::Began);
  EXPECT_FLOAT_EQ(rig->touchZoomRatio, -1);
}

TEST_F(TouchOrbitTest, APinchZoomsAndAThirdFingerIsIgnored) {
  // Finger 0 goes down a frame earlier, so the gesture starts as a drag on the target and the
  // second finger turns it into a pinch.
  Input::FeedTouch(0, onTarget.x, onTarget.y, TouchAction::Down);
  Step(1);
  Input::FeedTouch(1, onTarget.x + 100, onTarget.y, TouchAction::Down);
  Input::FeedTouch(2, onTarget.x - 100, onTarget.y, TouchAction::Down);
  Step(1);
  ASSERT_TRUE(rig->on);
  EXPECT_EQ(rig->touchController.inputCount, 2) << "the third finger is not tracked";
  float yaw = rig->touchRotation.y;
  Input::FeedTouch(2, onTarget.x - 300, onTarget.y, TouchAction::Move);
  Step(1);
  EXPECT_FLOAT_EQ(rig->touchZoomRatio, 0) << "the third finger moves nothing";
  Input::FeedTouch(1, onTarget.x + 200, onTarget.y, TouchAction::Move);
  Step(1);
  // The fingers go from 100 to 200 pixels apart, and the growth is measured in screen widths: 100
  // / 2000 * 10 = 0.5 on a screen 2000 wide. With sensitivity 10 the screen must be at least 1000
  // wide, or the ratio would stop at its limit of 1.
  float spread = 100.0f / ScreenTool::width;
  EXPECT_NEAR(rig->touchZoomRatio, spread * rig->zoomSensitivity, 1e-4) << "fingers apart zoom in";
  EXPECT_FLOAT_EQ(rig->touchRotation.y, yaw) << "a pinch does not orbit";
  Input::FeedTouch(1, onTarget.x + 200, onTarget.y, TouchAction::Up);
  Step(1);
  EXPECT_TRUE(rig->on) << "one finger still down";
  EXPECT_FALSE(rig->autoRotation);
  Input::FeedTouch(0, onTarget.x, onTarget.y, TouchAction::Up);
  Input::FeedTouch(2, onTarget.x - 300, onTarget.y, TouchAction::Up);
  Step(1);
  EXPECT_FALSE(rig->on);
  EXPECT_TRUE(rig->autoRotation);
}

TEST_F(TouchOrbitTest, AFlickKeepsTurningWithEveryFrameLessThanTheLast) {
  Drag(onTarget, 90, 3);
  ASSERT_FALSE(rig->on);
  float last = rig->touchRotation.y;
  // Larger than any real step, so the first frame has nothing to fail against.
  float lastStep = 1e9f;
  // The yaw drops whole turns, so the flick must stay short of 360 degrees; passing it would read
  // as a step backwards.
  for (int i = 0; i < 8; ++i) {
    Step(1);
    float step = rig->touchRotation.y - last;
    EXPECT_GT(step, 0) << "frame " << i << ": still turning the same way";
    EXPECT_LT(step, lastStep) << "frame " << i;
    last = rig->touchRotation.y;
    lastStep = step;
  }
  Step(120);
  EXPECT_LT(rig->rotationDeltaAverage.magnitude(), 1e-3f) << "the momentum dies away";
}

TEST_F(TouchOrbitTest, ALostEndOrALostFocusNeverHoldsTheNextGestureBack) {
  // The engine's input forgets the finger in the first pass; in the second the finger is still
  // down there and only the rig hears of the lost focus.
  for (bool focus : {false, true}) {
    SCOPED_TRACE(focus ? "focus lost" : "end lost");
    Input::FeedTouch(0, onTarget.x, onTarget.y, TouchAction::Down);
    Step(1);
    ASSERT_TRUE(rig->on);
    if (focus)
      rig->OnApplicationFocus(false);
    else
      Input::Reset();  // the finger is gone without its end
    Step(1);
    EXPECT_FALSE(rig->on);
    EXPECT_TRUE(rig->autoRotation);
    EXPECT_EQ(rig->touchController.inputCount, 0);
    // Clears the finger still held after the focus pass, so that the Down of the next drag is a
    // new touch.
    Input::Reset();
    Step(1);
    float yaw = rig->touchRotation.y;
    rig->rotationMomentum = false;
    Drag(onTarget, 60, 2);
    EXPECT_NEAR(rig->touchRotation.y - yaw, YawOf(60), 1e-3) << "the next drag turns";
    rig->rotationMomentum = true;
  }
}

TEST_F(TouchOrbitTest, TheWheelZoomsOverTheTargetOnly) {
  // The wheel's expected ratio, 3 notches * 0.1 = 0.3, has no sensitivity factor in it.
  rig->zoomSensitivity = 10;
  Input::FeedMouse(beside.x, beside.y);
  Input::FeedScroll(0, 3);
  Step(1);
  EXPECT_FLOAT_EQ(rig->touchZoomRatio, 0);
  Input::FeedMouse(onTarget.x, onTarget.y);
  Input::FeedScroll(0, 3);
  Step(1);
  EXPECT_NEAR(rig->touchZoomRatio, 3 * TouchRotationZoom::WHEEL_ZOOM_STEP, 1e-5);
  rig->zoom = false;
  // Were the zoom still on, these three notches back would return the ratio to 0.
  Input::FeedScroll(0, -3);
  Step(1);
  EXPECT_NEAR(rig->touchZoomRatio, 3 * TouchRotationZoom::WHEEL_ZOOM_STEP, 1e-5) << "zoom switched off";
}

TEST_F(TouchOrbitTest, TheRigOrbitsTheAxisBySlowTurnStartAngleAndYawTogether) {
  rig->autoRotationSpeed = -1.5f;
  rig->beginRotationAngle = 30;
  rig->touchRotation = Vector3(0, 15, 0);
  // The slow turn is measured as a difference, so the angle it starts from does not matter.
  float before = rig->autoRotationAngle;
  Step(60);
  EXPECT_NEAR(rig->autoRotationAngle - before, -1.5f * 60 * CTime::instance()->deltaTime(), 0.05f);
  // The three angles simply add up: with a slow turn of -1.5 the total is 43.5 degrees, which puts
  // the camera near x = -4.13, z = -4.35.
  float total = 30 + 15 + rig->autoRotationAngle;
  Vector3 p = rig->transform()->position();
  // From straight behind the axis (0, 0, -6), swung about the vertical.
  float rad = total * 3.14159265f / 180;
  EXPECT_NEAR(p.x, -6 * std::sin(rad), 1e-3);
  EXPECT_NEAR(p.z, -6 * std::cos(rad), 1e-3);
  // The forward direction is the position's opposite scaled to length 1, so the camera looks at
  // the axis from wherever it stands.
  EXPECT_NEAR(rig->transform()->forward().x, std::sin(rad), 1e-4) << "still facing the axis";
}

}  // namespace
