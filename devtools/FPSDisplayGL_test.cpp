// Pictures of the lobby as a developer's run and a plain run show it: the
// frame-rate monitor stands in the top-left corner of the first only.
#include <gtest/gtest.h>

#include "devtools/FPS.h"
#include "devtools/FPSDisplayOnGUI.h"
#include "devtools/UI_AdminAudio.h"
#include "devtools/UI_AdminMotorbike.h"
#include "engine/core/Application.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/Gizmos.h"
#include "menus/MenusTestKit.h"

namespace {

class GLDeveloperStartTest : public GLMenuTest {
 protected:
  // The monitor's yellow (1, 0.92, 0.02).
  static bool Yellow(engine::Color c) { return c.r > 0.85f && c.g > 0.75f && c.b < 0.3f; }
  // Share of yellow in the monitor's corner: 10 to 310 pixels from the left,
  // 10 to 50 from the top of the 720-pixel picture.
  static float CornerYellow(const engine::Texture2D& t) {
    int n = 0;
    for (int y = 720 - 50; y < 720 - 10; ++y)
      for (int x = 10; x < 310; ++x) n += Yellow(t.GetPixel(x, y)) ? 1 : 0;
    return static_cast<float>(n) / (300 * 40);
  }
};

TEST_F(GLDeveloperStartTest, ADeveloperRunShowsTheFrameRateMonitorInTheCorner) {
  engine::Application::set_developerMode(true);
  LaunchToLobby();
  Step(90);
  auto picture = Picture("DeveloperLobby.png");
  FPS* fps = FPS::existing();
  ASSERT_TRUE(fps);
  EXPECT_GT(fps->value, 0);
  EXPECT_GT(CornerYellow(*picture), 0.03f) << "the yellow text of the monitor";
}

TEST_F(GLDeveloperStartTest, APlainRunShowsNoDeveloperTool) {
  LaunchToLobby();
  Step(90);
  auto picture = Picture("PlainLobby.png");
  EXPECT_EQ(engine::GameObject::Find(FPSDisplayOnGUI::DEVELOPER_OBJECT), nullptr);
  EXPECT_EQ(FPS::existing(), nullptr);
  EXPECT_TRUE(engine::DebugOverlay::Get().items().empty());
  EXPECT_TRUE(engine::Gizmos::Get().lines().empty());
  EXPECT_LT(CornerYellow(*picture), 0.005f);
}

TEST_F(GLDeveloperStartTest, TheAdministratorScreensReadAsListsWithTheirBars) {
  engine::Application::set_developerMode(true);
  LaunchToLobby();
  auto orange = [](engine::Color c) { return Orange(c); };
  ASSERT_TRUE(UI::Show<UI_AdminAudio>());
  auto audio = Picture("AdminAudio.png");
  EXPECT_GT(Share(*audio, 40, 522, 260, 550, orange), 0.5f) << "the selected sound row at the top left";
  engine::FindObjectOfType<UI_AdminAudio>()->OnBack();
  Step(3);
  ASSERT_TRUE(UI::Show<UI_AdminMotorbike>());
  auto tuning = Picture("AdminMotorbike.png");
  EXPECT_GT(Share(*tuning, 60, 522, 420, 550, orange), 0.5f) << "the selected motorbike row at the top left";
  EXPECT_LT(Share(*tuning, 60, 462, 420, 490, orange), 0.1f) << "the second row is not selected";
}

}  // namespace
