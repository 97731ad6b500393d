// The showroom camera's set-up by graphics level, its blur switch and its
// easing of the orbit rig toward the screen's pose; and the canvas drag area
// that turns a target.
#include "menus/LobbyCameraEffect.h"

#include <gtest/gtest.h>

#include "app/GameSetting.h"
#include "core/CTime.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/FastBloom.h"
#include "engine/render/RenderSettings.h"
#include "menus/CameraRotateController.h"
#include "ui/UITestKit.h"

namespace {

// Builds a showroom camera by hand for a chosen graphics level and reads back the state that the
// level and the blur switch decide.
class ShowroomCameraTest : public UITest {
 protected:
  LobbyCameraEffect* Make(GameSetting::Graphics graphics) {
    GameSetting::Current()->graphics = graphics;
    auto* go = new engine::GameObject("Showroom Camera");
    // Kept inactive until every field is set, because Awake reads the cameras, masks and effects
    // to make its choices.
    go->SetActive(false);
    auto* background = go->AddComponent<engine::Camera>();
    auto* actor = (new engine::GameObject("Actor Camera"))->AddComponent<engine::Camera>();
    auto* effect = go->AddComponent<LobbyCameraEffect>();
    effect->backgroundCamera = background;
    effect->actorCamera = actor;
    // -1 has every bit set and so draws all layers; the other mask clears bit 9 alone, which makes
    // the two differ and lets the tests tell which one is in use.
    effect->allLayerMask = -1;
    effect->backgruondOnlyLayerMask = ~(1 << 9);
    effect->autoTouchRotationZoom = go->AddComponent<AutoTouchRotationZoom>();
    effect->fastBloom = go->AddComponent<engine::FastBloom>();
    effect->actorBackgroundBlur = go->AddComponent<engine::BlurEffect>();
    effect->allBlur = go->AddComponent<engine::BlurEffect>();
    go->SetActive(true);
    return effect;
  }
  // A copy of the switchable state, so the look before a blur can still be compared after it.
  struct Look {
    int culling;
    bool actor, actorBlur, allBlur;
  };
  static Look LookOf(LobbyCameraEffect* e) {
    return {e->backgroundCamera->cullingMask, e->actorCamera->gameObject()->activeSelf(),
            e->actorBackgroundBlur->enabled(), e->allBlur->enabled()};
  }
};

TEST_F(ShowroomCameraTest, TheGraphicsLevelSetsTheFarClipEffectsAndTheSharpMotorbike) {
  using G = GameSetting::Graphics;
  // Both levels below Medium share the shortest far clip; the flag is true where the second camera
  // and the effects are expected.
  struct Case {
    G graphics;
    float farClip;
    bool high;
  } cases[] = {{G::VeryLow, 750, false}, {G::Low, 750, false}, {G::Medium, 1000, true}, {G::High, 1500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.graphics));
    // Turned off before each case, so finding it on afterwards shows that this Awake set it, not
    // an earlier one.
    engine::RenderSettings::fog = false;
    LobbyCameraEffect* e = Make(c.graphics);
    EXPECT_EQ(LobbyCameraEffect::instance.get(), e);
    EXPECT_FLOAT_EQ(e->GetComponent<engine::Camera>()->farClipPlane, c.farClip);
    Look look = LookOf(e);
    EXPECT_EQ(look.culling, c.high ? e->backgruondOnlyLayerMask.value : e->allLayerMask.value);
    EXPECT_EQ(look.actor, c.high);
    EXPECT_EQ(look.actorBlur, c.high);
    EXPECT_FALSE(look.allBlur);
    EXPECT_EQ(e->fastBloom->enabled(), c.high);
    EXPECT_TRUE(engine::RenderSettings::fog);

    // A menu over the showroom blurs it all through one camera, at Medium and High only.
    e->set_blurEnable(true);
    Look blurred = LookOf(e);
    if (c.high) {
      EXPECT_EQ(blurred.culling, e->allLayerMask.value);
      EXPECT_FALSE(blurred.actor);
      EXPECT_FALSE(blurred.actorBlur);
      EXPECT_TRUE(blurred.allBlur);
      // The way back must restore all that the blur changed: mask, second camera and both blurs.
      e->set_blurEnable(false);
      Look sharp = LookOf(e);
      EXPECT_EQ(sharp.culling, e->backgruondOnlyLayerMask.value);
      EXPECT_TRUE(sharp.actor && sharp.actorBlur && !sharp.allBlur);
    } else {
      // At the low levels the switch must be ignored, so the state is compared with the one taken
      // before the call.
      EXPECT_EQ(blurred.culling, look.culling) << "nothing changes";
      EXPECT_EQ(blurred.actor, look.actor);
      EXPECT_EQ(blurred.allBlur, look.allBlur);
    }
    engine::Destroy(e->gameObject());
    // The actor camera sits on an object of its own, not under the showroom camera, so it needs
    // its own Destroy. The step that follows comes before the next case builds a new pair.
    engine::Destroy(e->actorCamera->gameObject());
    Step(1);
  }
}

TEST_F(ShowroomCameraTest, TheRigEasesTowardTheScreensPoseAndThePitchSettlesBack) {
  LobbyCameraEffect* e = Make(GameSetting::Graphics::High);
  AutoTouchRotationZoom* rig = e->autoTouchRotationZoom.get();
  e->fieldOfView = 30;
  e->basePosition = engine::Vector3(0, 1, -4);
  e->beginRotationAngle = 45;
  rig->touchRotation.x = -40;
  rig->touchZoomRatio = 0.5f;
  // Read before the step, because the expected value is worked out from where the easing started.
  float fov = e->backgroundCamera->fieldOfView;
  Step(1);
  // One factor serves both checks below, as the field of view and the rotation share the rate 6.
  // With a step of 1/60 s it is 0.1, which takes the pitch from -40 to -36.
  float k = LobbyCameraEffect::ROTATION_FOLLOW * CTime::instance()->deltaTime();
  EXPECT_NEAR(rig->touchRotation.x, -40 + 40 * k, 1e-3) << "by the factor 6 x step";
  EXPECT_NEAR(e->backgroundCamera->fieldOfView, fov + (30 - fov) * k, 1e-3);
  EXPECT_FLOAT_EQ(e->actorCamera->fieldOfView, e->backgroundCamera->fieldOfView);
  // Also while the player drags the pitch down again.
  rig->OnRotationTouch(engine::Vector2(0, -10), engine::TouchPhase::Moved);
  // Taken after the drag and before the step, so the comparison sees the easing alone: the pitch
  // is negative, and greater means nearer to level.
  float dragged = rig->touchRotation.x;
  Step(1);
  EXPECT_GT(rig->touchRotation.x, dragged);
  // Long enough for every eased value to arrive: at a factor of 0.1 a step, 240 steps leave 0.9 to
  // the power 240 of the gap, far below the tolerance of 0.01.
  Step(240);
  EXPECT_NEAR(rig->touchRotation.x, 0, 0.01f);
  EXPECT_NEAR(rig->touchZoomRatio, 0, 0.01f);
  EXPECT_NEAR(rig->beginRotationAngle, 45, 0.01f);
  EXPECT_NEAR((rig->basePosition - e->basePosition).magnitude(), 0, 0.01f);
  EXPECT_NEAR(e->backgroundCamera->fieldOfView, 30, 0.01f);

  // Turns off only the settling of pitch and zoom. Update then never writes the pitch, so it must
  // stay exactly where it was put.
  e->noneRotationXZoom = false;
  rig->touchRotation.x = -40;
  Step(10);
  EXPECT_FLOAT_EQ(rig->touchRotation.x, -40) << "held while the screen lets the player keep it";
  e->set_autoRotation(false);
  EXPECT_FALSE(rig->autoRotation);
  EXPECT_FALSE(rig->beforeAutoRotation) << "a drag's end restores the new state";
}

TEST_F(ShowroomCameraTest, ACanvasDragAreaKeepsTurningItsTargetByTheHeldOffset) {
  engine::Canvas* canvas = MakeCanvas("Drag Canvas");
  auto* area = new engine::GameObject("Area");
  area->transform()->SetParent(canvas->transform(), false);
  auto* rect = area->AddComponent<engine::RectTransform>();
  rect->sizeDelta = engine::Vector2(2000, 2000);
  area->AddComponent<engine::Image>();
  auto* turn = area->AddComponent<CameraRotateController>();
  auto* target = (new engine::GameObject("Turntable"))->transform();
  turn->target = target;
  Step(1);
  engine::Vector2 at = Centre(area->transform());
  engine::Input::FeedTouch(0, at.x, at.y, engine::TouchAction::Down);
  // Press and move are fed in separate steps, so the press position is settled before the offset
  // is measured from it.
  Step(1);
  engine::Input::FeedTouch(0, at.x + 100, at.y, engine::TouchAction::Move);
  Step(1);
  EXPECT_FLOAT_EQ(turn->deltaX, 100);
  float first = target->eulerAngles().y;
  EXPECT_NEAR(first, 100 / CameraRotateController::DRAG_DIVISOR, 1e-3);
  // One more pixel brings another drag event. The turn added is the whole offset, 101 / 500 =
  // 0.202 degrees, not the 1 / 500 = 0.002 of the latest move, and the tolerance of 0.001 tells
  // the two apart.
  engine::Input::FeedTouch(0, at.x + 101, at.y, engine::TouchAction::Move);
  Step(1);
  EXPECT_NEAR(target->eulerAngles().y, first + 101 / CameraRotateController::DRAG_DIVISOR, 1e-3)
      << "the held offset turns it again";
  engine::Input::FeedTouch(0, at.x + 101, at.y, engine::TouchAction::Up);
  Step(1);
  // Read after the release; with no more drag events coming, nothing adds to the angle.
  float still = target->eulerAngles().y;
  Step(5);
  EXPECT_FLOAT_EQ(target->eulerAngles().y, still) << "a drag's end stops it";

  auto* spinner = (new engine::GameObject("Spinner"))->AddComponent<Rotate>();
  // Lets Start read the angle before the first reading is taken.
  Step(1);
  float y = spinner->transform()->eulerAngles().y;
  // Thirty steps make half a second, so 50 degrees are expected, too few to wrap past 360 and
  // spoil the difference.
  Step(30);
  EXPECT_NEAR(spinner->transform()->eulerAngles().y - y, Rotate::DEGREES_PER_SECOND * 0.5f, 0.1f);
}

}  // namespace
