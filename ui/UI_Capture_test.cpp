// The capture screen: the picture of the main camera's part of the screen,
// saving it into the data folder (the desktop has nowhere to share it), and
// leaving before the picture was taken. The camera tool's transparent
// background is checked on real pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/io/File.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenSprite.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/GLTest.h"
#include "ui/CameraTool.h"
#include "ui/UI_Capture.h"
#include "ui/UI_Toast.h"

namespace {

class UI_CaptureTest : public engine::EngineTest {
 protected:
  // The tag is what makes Camera::main() find this camera, whose rect decides the part of the
  // screen that is copied.
  engine::Camera* MainCamera(const engine::Rect& view) {
    auto* go = new engine::GameObject("Main Camera");
    go->set_tag("MainCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->rect = view;
    return cam;
  }
};

TEST_F(UI_CaptureTest, ThePictureIsTheMainCamerasPartOfTheScreenAndOpaque) {
  struct Case {
    engine::Rect view;
    int width, height;
  };
  for (Case c : {Case{{0, 0, 1, 1}, 1280, 720}, Case{{0, 0, 0.5f, 1}, 640, 720}}) {
    // A fresh engine for each case keeps the first case's camera and screen out of the second.
    engine::ResetEngine();
    MainCamera(c.view);
    UI_Capture* screen = UI::Show<UI_Capture>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->UI_action->activeSelf()) << "hidden until the picture is taken";
    Step();
    ASSERT_NE(screen->picture(), nullptr);
    EXPECT_EQ(screen->picture()->width(), c.width);
    EXPECT_EQ(screen->picture()->height(), c.height);
    bool opaque = true;
    const auto& px = screen->picture()->rawData();
    // The raw data holds four bytes per pixel with alpha last, so the alphas are at 3, 7, 11 and
    // so on.
    for (size_t i = 3; i < px.size(); i += 4) opaque = opaque && px[i] == 255;
    EXPECT_TRUE(opaque);
    EXPECT_EQ(screen->UI_picture->mainTexture2D(), screen->picture());
    EXPECT_TRUE(screen->UI_action->activeSelf());
    EXPECT_TRUE(screen->UI_shadow->activeSelf());
    EXPECT_FALSE(screen->UI_shareButton->gameObject()->activeSelf()) << "nothing to share with on a desktop";
  }
}

TEST_F(UI_CaptureTest, SaveWritesAPngIntoTheScreenshotsFolderAndSaysWhere) {
  // A fixed time and a zero local offset make the file name predictable and give both saves the
  // same second, which forces the numbered name.
  engine::Clock::SetUtcNow(engine::DateTime(2024, 5, 17, 13, 45, 9));
  engine::Clock::SetLocalOffset([](const engine::DateTime&) { return engine::TimeSpan(0); });
  MainCamera({0, 0, 1, 1});
  std::vector<std::string> saved;
  for (int i = 0; i < 2; ++i) {
    UI_Capture* screen = UI::Show<UI_Capture>();
    Step();
    screen->OnSaveClick();
    EXPECT_TRUE(screen->isClose);
    EXPECT_EQ(screen->picture(), nullptr) << "the picture goes with the screen";
    saved.push_back(UI_Capture::_savePath);
    // The toast was shown during the save and still has the focus after the capture screen has
    // closed; it is closed below so that the next round starts without it.
    auto* toast = dynamic_cast<UI_Toast*>(UI::focus.get());
    ASSERT_NE(toast, nullptr);
    EXPECT_NE(toast->UI_contents->text().find(UI_Capture::_savePath), std::string::npos);
    toast->Close();
  }
  EXPECT_EQ(saved[0], dataDir + "/screenshots/Quindle_2024-05-17_13-45-09.png");
  EXPECT_EQ(saved[1], dataDir + "/screenshots/Quindle_2024-05-17_13-45-09_2.png") << "no picture replaces another";
  std::string bytes;
  ASSERT_TRUE(engine::ReadFile(saved[0], bytes));
  // Decoding the file checks that it is a real image of the full 1280 x 720 screen; the load
  // replaces the 1 x 1 starting size.
  engine::Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(std::vector<uint8_t>(bytes.begin(), bytes.end())));
  EXPECT_EQ(back.width(), 1280);
  EXPECT_EQ(back.height(), 720);
  EXPECT_TRUE(HasLog(engine::LogType::Log, saved[0]));
}

TEST_F(UI_CaptureTest, LeavingBeforeThePictureIsTakenMakesNone) {
  UI_Capture* screen = UI::Show<UI_Capture>();
  // No frame has run since the screen opened, so the routine has not taken its picture; the three
  // frames that follow would let a late capture show itself.
  screen->OnBack();
  Step(3);
  EXPECT_TRUE(screen->isClose);
  EXPECT_EQ(screen->picture(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/screenshots"));
}

TEST_F(UI_CaptureTest, PoseFramesTheTargetsMeshesWithAnOrthographicCamera) {
  auto* target = new engine::GameObject("Bike");
  target->transform()->set_position({10, 2, 5});
  // The scaled cube has half sizes of 2, 1 and 3. The orthographic size is the larger of the first
  // two with a one per cent margin, 2.02, and the far plane is the depth half size 3 plus the 50
  // passed in.
  target->transform()->set_localScale({4, 2, 6});
  target->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::CreateCube();
  target->AddComponent<engine::MeshRenderer>();
  engine::Camera* cam = MainCamera({0, 0, 1, 1});
  CameraTool::Pose(cam, target, 640, 0, 0.1f, 50);
  EXPECT_TRUE(cam->orthographic);
  // 640 of the 1280 screen pixels is half the width.
  EXPECT_NEAR(cam->rect.width, 0.5f, 1e-5f);
  EXPECT_NEAR(cam->rect.height, 1, 1e-5f) << "0 is the whole screen";
  engine::Vector3 at = cam->transform()->position();
  EXPECT_NEAR(at.x, 10, 1e-4f);
  EXPECT_NEAR(at.y, 2, 1e-4f);
  EXPECT_NEAR(at.z, 5, 1e-4f);
  EXPECT_NEAR(cam->orthographicSize, 1.01f * 2, 1e-4f) << "the larger of the x and y half sizes";
  EXPECT_NEAR(cam->farClipPlane, 3 + 50, 1e-4f);
  EXPECT_NEAR(cam->nearClipPlane, 0.1f, 1e-6f);
}

class GLCameraToolTest : public engine::GLTest {
 protected:
  GLCameraToolTest() : GLTest(64, 32) {}
};

TEST_F(GLCameraToolTest, APureBlackBackgroundBecomesTransparent) {
  auto* go = new engine::GameObject("Cam");
  auto* cam = go->AddComponent<engine::Camera>();
  cam->clearFlags = engine::CameraClearFlags::SolidColor;
  cam->backgroundColor = {0, 0, 0, 1};
  auto* sprite = (new engine::GameObject("Dot"))->AddComponent<engine::ScreenSprite>();
  // The square covers pixels 0 to 15 both ways, so (8, 8) lies on it and (40, 20) on the
  // background.
  sprite->rect = {0, 0, 16, 16};
  // 0.02 of 255 is about 5, so the red stays above zero in an eight-bit pixel.
  sprite->color = {0.02f, 0, 0, 1};  // nearly black, not quite
  Step();
  // A width and height of 0 capture the whole 64 x 32 target; both pictures are of the same scene
  // and differ only in the last argument.
  auto keyed = CameraTool::Capture(cam, 0, 0, 0, 0, true);
  auto plain = CameraTool::Capture(cam, 0, 0, 0, 0, false);
  ASSERT_EQ(keyed->width(), 64);
  EXPECT_EQ(keyed->GetPixel(40, 20).a, 0) << "background";
  EXPECT_EQ(keyed->GetPixel(40, 20).r, 0);
  EXPECT_EQ(keyed->GetPixel(8, 8).a, 1) << "the almost black square stays";
  EXPECT_EQ(plain->GetPixel(40, 20).a, 1) << "without the switch every pixel is opaque";
}

}  // namespace
