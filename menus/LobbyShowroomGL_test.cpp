// Pictures of the lobby's showroom drawn offscreen at 1280 x 720 and written
// to screenshots/ for a person to look at: the motorbike panel open on both
// tabs, and the bike on its stand before and after an input script drags it
// round with the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/GameData.h"
#include "app/LoadingController.h"
#include "app/VariableSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenUI.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/GLTest.h"
#include "menus/AutoTouchRotationZoom.h"
#include "menus/LobbyCameraEffect.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Lobby_TotalInformation.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "services/PopupDelayInter.h"
#include "services/ServicesTestKit.h"
#include "services/platform/PlatformServices.h"

using engine::SceneManager;

namespace {

class GLShowroomTest : public GLMenuTest {
 protected:
  // Where the bike's paint lies on the screen: its middle column.
  static float PaintCentreX(const engine::Texture2D& t) {
    double sum = 0;
    int n = 0;
    for (int y = 150; y < 600; y += 4)
      for (int x = 300; x < 1100; x += 4)
        if (Paint(t.GetPixel(x, y))) {
          sum += x;
          ++n;
        }
    return n ? static_cast<float>(sum / n) : -1;
  }
};

TEST_F(GLShowroomTest, TheBikePanelOpensOnItsTwoTabsBesideTheBike) {
  LaunchToLobby();
  UI_Lobby* lobby = UI_Lobby::Instance.get();
  ASSERT_TRUE(lobby && lobby->UI_totalInformation);
  UI_Lobby_TotalInformation* panel = lobby->UI_totalInformation.get();
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy()) << "a first visit opens the panel";
  auto basic = Picture("LobbyPanel.png");
  // The panel's dark backdrop over the left third, the bike's paint right of it.
  auto dark = [](engine::Color c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.35f; };
  EXPECT_GT(Share(*basic, 40, 120, 460, 560, dark), 0.6f);
  EXPECT_GT(Share(*basic, 480, 260, 900, 520, Paint), 0.05f) << "the bike stays in view";
  EXPECT_EQ(panel->UI_basicUserLevel->text(), std::to_string(GameData::instance->level.value()));
  EXPECT_NE(panel->UI_basicMotorbikeEngineOilConditionValue->text().find('%'), std::string::npos);

  ASSERT_TRUE(Click("Lobby/TotalInformation/Upgrade Tab"));
  Step(10);
  ASSERT_TRUE(panel->upgradeSpeed->gameObject()->activeInHierarchy());
  auto upgrade = Picture("LobbyPanelUpgrade.png");
  auto orange = [](engine::Color c) { return c.r > 0.8f && c.g > 0.35f && c.g < 0.75f && c.b < 0.35f; };
  EXPECT_GT(Share(*upgrade, 320, 120, 470, 560, orange), 0.1f) << "the four upgrade buttons";
  EXPECT_FALSE(panel->upgradeSpeed->priceText->text().empty());
}

TEST_F(GLShowroomTest, AScriptedDragOnTheStandShowsTheBikeFromAnotherSide) {
  LaunchToLobby();
  ASSERT_TRUE(Click("Lobby/TotalInformation/Close"));
  Step(40);
  LobbyCameraEffect* effect = LobbyCameraEffect::instance.get();
  ASSERT_TRUE(effect && effect->autoTouchRotationZoom);
  AutoTouchRotationZoom* rig = effect->autoTouchRotationZoom.get();
  auto before = Picture("LobbyStandBefore.png");
  float beforeX = PaintCentreX(*before);
  ASSERT_GT(beforeX, 0) << "the bike is in view";

  // Where the bike is on the screen: the stand's touch area under its middle.
  engine::Camera* camera = rig->GetComponent<engine::Camera>();
  engine::Vector3 centre = rig->activeTarget->TransformPoint(engine::Vector3(0, 0.75f, 0.8f));
  engine::Vector3 at = camera->WorldToScreenPoint(centre);
  std::string script = scratchDir + "/drag.json";
  {
    std::ofstream out(script);
    out << R"({"events": [{"frame": 0, "touch": "down", "finger": 0, "x": )" << at.x << R"(, "y": )" << at.y << "}";
    for (int i = 1; i <= 20; ++i)
      out << R"(, {"frame": )" << i << R"(, "touch": "move", "finger": 0, "x": )" << at.x + 20 * i << R"(, "y": )"
          << at.y << "}";
    out << R"(, {"frame": 21, "touch": "up", "finger": 0, "x": )" << at.x + 400 << R"(, "y": )" << at.y << "}]}";
  }
  engine::ScriptedInput input;
  ASSERT_TRUE(input.LoadJson(script));
  engine::Input::SetScriptedSource(&input);
  float yaw = rig->touchRotation.y;
  StepUntil([&] { return input.finished(); }, 60);
  engine::Input::SetScriptedSource(nullptr);
  Step(60);
  // 400 pixels of 1280 at a sensitivity of 500, plus the momentum after the lift.
  EXPECT_GT(rig->touchRotation.y - yaw, 150) << "the drag turned the view round the stand";
  auto after = Picture("LobbyStandAfter.png");
  float afterX = PaintCentreX(*after);
  ASSERT_GT(afterX, 0) << "the bike still in view";
  // Left of the race button, whose orange is no paint of the bike.
  EXPECT_GT(Share(*after, 320, 150, 900, 600, Paint), 0.02f);
  EXPECT_TRUE(rig->autoRotation) << "the slow orbit resumed when the finger lifted";
}

}  // namespace
