/*
 * Checks viewport fitting by setting a screen size, calling UpdateCamera and comparing the
 * camera's rectangle and the object's scale, and checks the lens formulas by their results. The
 * same fixture also serves tests of a billboard, a picture frame, gizmo drawing and pointer
 * control of a camera path. Screen size and the gizmo list are shared state, so the tests set or
 * clear what they use. The billboard and path tests run frames with Step before they look at a
 * result.
 */
#include "devtools/CameraController.h"

#include <gtest/gtest.h>

#include "devtools/Billboard.h"
#include "devtools/Frame2D.h"
#include "devtools/GizmosTool.h"
#include "devtools/SimplePathControl.h"
#include "engine/anim/CameraPathAnimation.h"
#include "engine/input/Input.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

using engine::Rect;
using engine::Vector3;
using AutoScale = CameraController::AutoScale;
using FitMode = CameraController::FitMode;

namespace {

class CameraControllerTest : public engine::EngineTest {
 protected:
  // A camera object whose controller fits once the test has set it up.
  CameraController* MakeCamera(const char* name) {
    auto* go = new engine::GameObject(name);
    go->AddComponent<engine::Camera>();
    // Changing a setting does not refit the camera by itself, so the tests call UpdateCamera
    // afterwards.
    auto* c = go->AddComponent<CameraController>();
    return c;
  }
  // A press and release of one pointer, a frame each.
  void Release(int pointer) {
    engine::Input::FeedTouch(pointer, 5, 5, engine::TouchAction::Down);
    Step();
    engine::Input::FeedTouch(pointer, 5, 5, engine::TouchAction::Up);
    Step();
  }
  // The object must have a Camera, as MakeCamera gives it, because the pointer is used unchecked.
  static Rect Viewport(CameraController* c) { return c->gameObject()->GetComponent<engine::Camera>()->rect; }
};

void ExpectRect(const Rect& r, const Rect& e, const std::string& what) {
  // Viewports come from float divisions, so they are compared within 0.0001.
  EXPECT_NEAR(r.x, e.x, 1e-4f) << what;
  EXPECT_NEAR(r.y, e.y, 1e-4f) << what;
  EXPECT_NEAR(r.width, e.width, 1e-4f) << what;
  EXPECT_NEAR(r.height, e.height, 1e-4f) << what;
}

}  // namespace

TEST_F(CameraControllerTest, FitModesPlaceAndScaleTheViewport) {
  struct Case {
    int sw, sh;
    AutoScale autoScale;
    FitMode fitMode;
    engine::Vector2 offset;
    Rect rect;
    Vector3 scale;
  };
  // The design size is the default 1920 x 1080, a ratio of 1.7778. The 2400 screen is wider at
  // 2.2222, so FitVisible keeps 1.7778 / 2.2222 = 0.8 of the width; the 1440 screen is narrower at
  // 1.3333 and keeps 0.75 of the height. The row with an offset adds 192 / 1920 * 0.8 = 0.08 to
  // the centred 0.1.
  const Case cases[] = {
      {2400, 1080, AutoScale::FitVisible, FitMode::MiddleCenter, {}, {0.1f, 0, 0.8f, 1}, {1, 1, 1}},
      {2400, 1080, AutoScale::FitVisible, FitMode::TopLeft, {}, {0, 0, 0.8f, 1}, {1, 1, 1}},
      {2400, 1080, AutoScale::FitVisible, FitMode::BottomRight, {}, {0.2f, 0, 0.8f, 1}, {1, 1, 1}},
      {2400, 1080, AutoScale::FitVisible, FitMode::MiddleCenter, {192, 0}, {0.18f, 0, 0.8f, 1}, {1, 1, 1}},
      {1440, 1080, AutoScale::FitVisible, FitMode::MiddleCenter, {}, {0, 0.125f, 1, 0.75f}, {1, 1, 1}},
      {1440, 1080, AutoScale::FitVisible, FitMode::TopCenter, {}, {0, 0.25f, 1, 0.75f}, {1, 1, 1}},
      {1440, 1080, AutoScale::FitVisible, FitMode::BottomLeft, {}, {0, 0, 1, 0.75f}, {1, 1, 1}},
      {2400, 1080, AutoScale::FitWidth, FitMode::MiddleCenter, {}, {0, 0, 1, 1}, {1.25f, 1.25f, 1}},
      {1440, 1080, AutoScale::FitWidth, FitMode::MiddleCenter, {}, {0, 0.125f, 1, 0.75f}, {1, 1, 1}},
      {2400, 1080, AutoScale::FitHeight, FitMode::MiddleRight, {}, {0.2f, 0, 0.8f, 1}, {1, 1, 1}},
      {1440, 1080, AutoScale::FitHeight, FitMode::MiddleCenter, {}, {0, 0, 1, 1}, {4.0f / 3, 4.0f / 3, 1}},
      {2400, 1080, AutoScale::StretchToFit, FitMode::MiddleCenter, {}, {0, 0, 1, 1}, {1.25f, 1, 1}},
  };
  for (auto& c : cases) {
    engine::Screen::SetSize(c.sw, c.sh);
    CameraController* cam = MakeCamera("Camera");
    cam->nativeResolution.autoScale = c.autoScale;
    cam->nativeResolution.fitMode = c.fitMode;
    cam->nativeResolution.positionOffset = c.offset;
    std::string what = std::to_string(c.sw) + " mode " + std::to_string(static_cast<int>(c.autoScale)) + "/" +
                       std::to_string(static_cast<int>(c.fitMode));
    auto used = cam->UpdateCamera();
    ASSERT_TRUE(used) << what;
    ExpectRect(Viewport(cam), c.rect, what);
    Vector3 s = cam->transform()->localScale();
    EXPECT_NEAR(s.x, c.scale.x, 1e-4f) << what;
    EXPECT_NEAR(s.y, c.scale.y, 1e-4f) << what;
    EXPECT_NEAR(s.z, c.scale.z, 1e-4f) << what;
    // Half the design height of 1080, whatever the screen and the mode.
    EXPECT_EQ(cam->gameObject()->GetComponent<engine::Camera>()->orthographicSize, 540);
    // A new camera for each case keeps one case's viewport and scale out of the next.
    engine::DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraControllerTest, OverridesSplitScreenParentsAndRefusals) {
  engine::Screen::SetSize(2400, 1080);
  CameraController* cam = MakeCamera("Camera");
  CameraController::Resolution wide;
  wide.width = 2400;
  wide.height = 1080;
  wide.autoScale = AutoScale::FitVisible;
  wide.fitMode = FitMode::TopLeft;
  cam->overrideResolutions = {wide};
  // The offset is taken from the native record but divided by the override's width: 240 / 2400 =
  // 0.1. The viewport is full, so TopLeft moves it no further.
  cam->nativeResolution.positionOffset = {240, 0};
  auto used = cam->UpdateCamera();
  ASSERT_TRUE(used);
  EXPECT_EQ(used->width, 2400);
  ExpectRect(Viewport(cam), {0.1f, 0, 1, 1}, "exact override, native offset");
  // Half the size at the same ratio, 222 in hundredths, so the override is found only once
  // matchRatio is on.
  engine::Screen::SetSize(1200, 540);
  EXPECT_EQ(cam->SearchOverride(), nullptr);
  cam->overrideResolutions[0].matchRatio = true;
  // The result points into the list itself, so it holds only while the list is left alone.
  EXPECT_EQ(cam->SearchOverride(), &cam->overrideResolutions[0]);

  // Split screen: the right half, and with keepScale half height in the middle.
  engine::Screen::SetSize(1920, 1080);
  cam->overrideResolutions.clear();
  cam->nativeResolution.positionOffset = {};
  // The values are use, keepScale and right. The full width is halved to 0.5 and then moved right
  // by that same 0.5.
  cam->displayVR = {true, false, true};
  cam->UpdateCamera();
  ExpectRect(Viewport(cam), {0.5f, 0, 0.5f, 1}, "right half");
  // The height goes from 1 to 0.5 and starts at 0.25, which leaves equal bands above and below.
  cam->displayVR = {true, true, false};
  cam->UpdateCamera();
  ExpectRect(Viewport(cam), {0, 0.25f, 0.5f, 0.5f}, "left half, kept scale");
  // Switched off again because the child below takes its area from this camera's viewport.
  cam->displayVR = {};

  // A child fitted inside its parent's viewport.
  engine::Screen::SetSize(2400, 1080);
  // The parent covers x from 0.1 to 0.9, so the child's 960 of 1920 design pixels make 0.4 of the
  // screen and 540 of 1080 make half its height. BottomLeft puts it in the parent's corner.
  CameraController* child = MakeCamera("Child");
  child->nativeResolution.parent = cam;
  child->nativeResolution.width = 960;
  child->nativeResolution.height = 540;
  child->nativeResolution.fitMode = FitMode::BottomLeft;
  ASSERT_TRUE(child->UpdateCamera());
  ExpectRect(Viewport(child), {0.1f, 0, 0.4f, 0.5f}, "child");
  // Updating the child refits the parent as well, so both viewports end up full.
  cam->nativeResolution.autoScale = AutoScale::None;
  EXPECT_FALSE(child->UpdateCamera()) << "a parent without fitting leaves the child unfitted";
  ExpectRect(Viewport(child), {0, 0, 1, 1}, "child unfitted");
  ExpectRect(Viewport(cam), {0, 0, 1, 1}, "no fitting");

  cam->nativeResolution.autoScale = AutoScale::FitVisible;
  cam->nativeResolution.height = 0;
  // A viewport that no fit here would give, so a change by the refused call would show.
  cam->gameObject()->GetComponent<engine::Camera>()->rect = Rect(0.3f, 0.3f, 0.2f, 0.2f);
  EXPECT_FALSE(cam->UpdateCamera());
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "cannot fit Camera to 1920 x 0"));
  ExpectRect(Viewport(cam), {0.3f, 0.3f, 0.2f, 0.2f}, "refused fit changes nothing");
}

TEST_F(CameraControllerTest, LensesGiveFieldsOfView) {
  // Half the 36 mm film width over 50 is 0.36; its arctangent, doubled, is 39.598 degrees.
  EXPECT_NEAR(CameraController::LensToFOVXof35mmFilm(50), 39.598f, 1e-3f);
  EXPECT_NEAR(CameraController::LensToFOVYof35mmFilm(50), 26.991f, 1e-3f);
  EXPECT_NEAR(CameraController::LensToFOVof35mmFilm(50), 46.793f, 1e-3f);
  // The diagonal of 36 x 24 is 43.2666, the film size that the 35 mm function passes directly.
  EXPECT_NEAR(CameraController::LensToFOV(36, 24, 50), CameraController::LensToFOVof35mmFilm(50), 1e-3f);
  // Half of 10 over 5 is 1, an angle of 45 degrees, and doubled it is 90.
  EXPECT_NEAR(CameraController::LensToFOVX(10, 5), 90, 1e-3f);
  EXPECT_NEAR(CameraController::LensToFOVY(10, 5), 90, 1e-3f);
}

TEST_F(CameraControllerTest, BillboardTurnsAboutTheAxesItMay) {
  auto* cameraObject = new engine::GameObject("Main Camera");
  cameraObject->set_tag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  // The camera is off to the positive x side and higher up. A turn about y alone gives 90 degrees;
  // facing the height as well would take a tilt about x, which neither case allows.
  cameraObject->transform()->set_position(Vector3{10, 10, 0});
  struct Case {
    bool x, y, z;
    float expectedY;
  };
  for (const Case& c : {Case{false, false, false, 0}, Case{false, true, false, 90}}) {
    auto* go = new engine::GameObject("Sign");
    auto* b = go->AddComponent<Billboard>();
    b->lookXAngle = c.x;
    b->lookYAngle = c.y;
    b->lookZAngle = c.z;
    Step();
    Vector3 e = go->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.y, c.expectedY, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    engine::DestroyImmediate(go);
  }
}

TEST_F(CameraControllerTest, FramePictureDrivesItsMaterial) {
  engine::MaterialAsset material;
  auto* go = new engine::GameObject("Frame");
  // Kept inactive until the material is set, so the frame first becomes active with a material to
  // drive.
  go->SetActive(false);
  auto* frame = go->AddComponent<Frame2D>();
  frame->material = &material;
  go->SetActive(true);
  EXPECT_EQ(frame->color(), engine::Color::black());
  auto picture = std::make_shared<engine::Texture2D>(2, 2);
  frame->set_texture(picture);
  EXPECT_EQ(frame->texture(), picture);
  EXPECT_EQ(material.color, engine::Color::white());
  frame->set_bright(0.25f);
  // Brightness goes equally into red, green and blue, while alpha stays 1.
  EXPECT_EQ(material.color, (engine::Color{0.25f, 0.25f, 0.25f, 1}));
  EXPECT_EQ(frame->bright(), 0.25f);
}

TEST_F(CameraControllerTest, GizmoToolDrawsOnTheGroundPlane) {
  struct Drawer : engine::GizmoDrawer {
    void OnDrawGizmos() override {
      // The rectangle's y becomes world z: x runs from 1 to 4 and z from 2 to 6, at height 0.
      GizmosTool::DrawRectangle(Rect(1, 2, 3, 4));
      GizmosTool::DrawPointX(Vector3{0, 5, 0}, 2);
      GizmosTool::DrawLine(0, 0, 1, 1, engine::Color::white());
      GizmosTool::DrawPoint(Vector3{1, 1, 1}, 1);
    }
  } drawer;
  engine::Gizmos::Get().Add(&drawer);
  // Developer mode is on for this one pass only, so it does not leak into other tests.
  engine::Application::set_developerMode(true);
  engine::Gizmos::Pass();
  engine::Application::set_developerMode(false);
  // This makes a copy, so the lines survive the Clear below.
  auto lines = engine::Gizmos::Get().lines();
  // The drawer was added by address, so it is removed before it goes out of scope.
  engine::Gizmos::Get().Remove(&drawer);
  engine::Gizmos::Get().Clear();
  // In drawing order, 0 to 3 are the rectangle, 4 and 5 the flat cross, 6 the single line and 7 to
  // 9 the point.
  ASSERT_EQ(lines.size(), 4u + 2u + 1u + 3u);
  EXPECT_EQ(lines[0].from, (Vector3{1, 0, 2}));
  EXPECT_EQ(lines[0].to, (Vector3{4, 0, 2}));
  EXPECT_EQ(lines[2].from, (Vector3{4, 0, 6}));
  EXPECT_EQ(lines[0].color, GizmosTool::DEFAULT_COLOR);
  // A cross of size 2 reaches 1 to either side and stays at the point's own height of 5.
  EXPECT_EQ(lines[4].from, (Vector3{-1, 5, 1}));
  EXPECT_EQ(lines[4].to, (Vector3{1, 5, -1}));
  EXPECT_EQ(lines[5].from, (Vector3{-1, 5, -1}));
  EXPECT_EQ(lines[6].to, (Vector3{1, 0, 1}));
  EXPECT_EQ(lines[6].color, engine::Color::white());
  // For DrawPoint, size 1 reaches 1 to either side, so y runs from 0 to 2.
  EXPECT_EQ(lines[8].from, (Vector3{1, 0, 1}));
  EXPECT_EQ(lines[8].to, (Vector3{1, 2, 1}));
}

TEST_F(CameraControllerTest, PointerButtonsToggleAndRestartTheCameraPath) {
  auto* go = new engine::GameObject("Fly-over");
  auto* path = go->AddComponent<engine::CameraPathAnimation>();
  path->points = {{0, Vector3{0, 0, 0}, {}, 0}, {10, Vector3{10, 0, 0}, {}, 0}};
  go->AddComponent<SimplePathControl>();
  Step();
  struct Press {
    int pointer;
    bool playingAfter;
  };
  // The presses act on one path in turn, so their order matters: pointer 0 flips between playing
  // and held, while pointer 1 leaves the path playing whether it was held or already running.
  const Press presses[] = {{0, true}, {0, false}, {1, true}, {1, true}, {0, false}};
  for (auto& p : presses) {
    Release(p.pointer);
    EXPECT_EQ(path->isPlaying(), p.playingAfter) << "pointer " << p.pointer;
  }
}

TEST_F(CameraControllerTest, APausedCameraPathGoesOnFromWhereItWasHeldAndTheSecondButtonRestartsIt) {
  auto* go = new engine::GameObject("Fly-over");
  auto* path = go->AddComponent<engine::CameraPathAnimation>();
  path->points = {{0, Vector3{0, 0, 0}, {}, 0}, {10, Vector3{10, 0, 0}, {}, 0}};
  path->animationObject = go->transform();
  go->AddComponent<SimplePathControl>();
  Step();
  Release(0);  // plays
  Step(60);
  Release(0);  // held
  ASSERT_FALSE(path->isPlaying());
  const float held = path->time();
  // The path must really have moved in those 60 frames, or a restart at zero would look the same
  // as going on.
  EXPECT_GT(held, 0.9f);
  Step(60);
  EXPECT_FLOAT_EQ(path->time(), held) << "a held path keeps its time";
  Release(0);  // goes on
  EXPECT_TRUE(path->isPlaying());
  EXPECT_GE(path->time(), held) << "not back at the start";
  Step(30);
  // Measured from the held time, so a path that had gone back to zero would fall short after 30
  // frames.
  EXPECT_GT(path->time(), held + 0.4f);
  Release(1);
  // Release steps two frames itself, so the time is small but need not be zero.
  EXPECT_LT(path->time(), 0.1f) << "the second button starts it again";
  EXPECT_TRUE(path->isPlaying());
}
