/*
 * Exercises the small device helpers on the engine's test fixture: screen size, touch input,
 * device id, memory figures, image files, the busy icon and the callback component. Results are
 * read back through the helpers' static calls or from the captured log. The touch and callback
 * tests advance frames with Step before they check, because their effects are expected only after
 * a frame.
 */
#include "core/ScreenTool.h"

#include <fstream>
#include <iterator>


#include "core/BusyIcon.h"
#include "core/Callback.h"
#include "core/EnvironmentTool.h"
#include "core/SystemTool.h"
#include "core/TextureTool.h"
#include "core/TouchController.h"
#include "engine/scene/GameObject.h"
#include "engine/math/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class DeviceToolsTest : public engine::EngineTest {};

TEST_F(DeviceToolsTest, ScreenToolReadsTheScreenAndGivesFractions) {
  engine::Screen::SetResolution(800, 400, false);
  ScreenTool::Refresh();
  EXPECT_EQ(ScreenTool::width, 800);
  EXPECT_EQ(ScreenTool::height, 400);
  EXPECT_EQ(ScreenTool::ToRatio(Vector2(200, 100)), Vector2(0.25f, 0.25f));
  // Only x and y become fractions, 400 / 800 = 0.5 and 400 / 400 = 1; the z of 7 passes through
  // unchanged.
  EXPECT_EQ(ScreenTool::ToRatio(Vector3(400, 400, 7)), Vector3(0.5f, 1, 7));
  ScreenTool::Refresh(1000, 500);
  EXPECT_EQ(ScreenTool::ToRatio(Vector2(500, 50)), Vector2(0.5f, 0.1f));
  ScreenTool::Refresh(0, 0);
  EXPECT_EQ(ScreenTool::ToRatio(Vector2(5, 5)), Vector2(0, 0)) << "no division by zero";
  // Puts the real screen size back into the static fields after the 0 by 0 size.
  ScreenTool::Refresh();
}

TEST_F(DeviceToolsTest, ScreenToolReadsTheSizeOnFirstUseNotAtProgramStart) {
  engine::Screen::SetResolution(640, 320, false);
  // Reading the field runs no code, so it still shows 0. The ToRatio call below is the first use:
  // it reads 640 by 320 before dividing, giving 320 / 640 = 0.5 and 80 / 320 = 0.25.
  EXPECT_EQ(ScreenTool::width, 0);
  EXPECT_EQ(ScreenTool::ToRatio(Vector2(320, 80)), Vector2(0.5f, 0.25f));
  EXPECT_EQ(ScreenTool::width, 640);
  EXPECT_EQ(ScreenTool::height, 320);
}

TEST_F(DeviceToolsTest, TouchControllerReportsTouchesAndLogsTheirPhases) {
  engine::ScriptedInput script;
  // The first argument is the frame and the second the finger: finger 0 goes down in frame 0, then
  // in frame 1 it moves while finger 1 goes down. That gives the Moved and Began phases expected
  // in the log.
  script.Touch(0, 0, 10, 10, engine::TouchAction::Down)
      .Touch(1, 1, 20, 20, engine::TouchAction::Down)
      .Touch(1, 0, 15, 10, engine::TouchAction::Move);
  engine::Input::SetScriptedSource(&script);
  EXPECT_FALSE(TouchController::checkTouch());
  Step(2);
  EXPECT_TRUE(TouchController::checkTouch());
  EXPECT_EQ(TouchController::touchCount(), 2);
  TouchController::ShowTouchStatus();
  EXPECT_TRUE(HasLog(engine::LogType::Log, "[TouchController] (2) [0:Moved] [1:Began] "));
}

TEST_F(DeviceToolsTest, DeviceIdIsFortyCharactersThatStayForTheRun) {
  const std::string& id = SystemTool::deviceUniqueID();
  ASSERT_EQ(id.size(), 40u);
  for (char c : id) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
  // Reseeding the random generator must not change an id that has already been handed out.
  engine::Random::InitState(99);
  EXPECT_EQ(SystemTool::deviceUniqueID(), id);
}

TEST_F(DeviceToolsTest, MemoryFiguresAreThoseOfThisProcess) {
  std::vector<char> block(32 << 20, 1);  // touched, so private and resident
  int64_t total = EnvironmentTool::totalMemory();
  int64_t used = EnvironmentTool::usedMemory();
  EXPECT_GT(used, static_cast<int64_t>(block.size()));
  EXPECT_GE(total, used);
}

TEST_F(DeviceToolsTest, TextureToolWritesDecodableFilesAndReportsFailure) {
  engine::Texture2D t(4, 2);
  t.Fill({1, 0, 0, 1});
  // One blue pixel in row 1 of a red texture would reveal flipped rows after decoding.
  t.SetPixel(0, 1, {0, 0, 1, 1});
  std::string png = dataDir + "/t.png", jpg = dataDir + "/t.jpg";
  ASSERT_TRUE(TextureTool::SavePNGImage(t, png));
  ASSERT_TRUE(TextureTool::SaveJPEGImage(t, jpg, 80));
  std::ifstream in(png, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(bytes));
  EXPECT_EQ(back.GetPixel(0, 1), engine::Color(0, 0, 1, 1)) << "rows keep their order";
  EXPECT_EQ(back.GetPixel(3, 0), engine::Color(1, 0, 0, 1));
  EXPECT_FALSE(TextureTool::SavePNGImage(t, dataDir + "/missing/dir/t.png"));
  EXPECT_TRUE(HasLog(engine::LogType::Error, "cannot write"));
}

TEST_F(DeviceToolsTest, BusyIconIsOneAndCallbackAnswersByName) {
  EXPECT_EQ(BusyIcon::instance(), BusyIcon::instance());
  EXPECT_NE(BusyIcon::NewInstance().get(), BusyIcon::instance());
  auto* go = new engine::GameObject("Cb");
  go->AddComponent<Callback>()->Invoke("OniTweenComlete", 0);
  Step();
  // A count of 1 shows that the named call ran and did not repeat.
  EXPECT_EQ(CountLogs("Callback.OniTweenComlete"), 1);
}

}  // namespace
