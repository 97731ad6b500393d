// Pictures of the showroom's camera drawn offscreen at 1280 x 720 and written
// to screenshots/: the settings screen and back through an input script with
// the bike in view again, and what the graphics level and the blur switch
// change in the picture (the glow, the sharp motorbike over the blurred room).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/GameSetting.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "menus/AutoTouchRotationZoom.h"
#include "menus/LobbyCameraEffect.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Setting.h"

namespace {

class GLShowroomCameraTest : public GLMenuTest {
 protected:
  // Runs an input script of clicks to its end.
  void RunClicks(const std::vector<std::string>& paths) {
    EXPECT_TRUE(RunClickScript(paths, 600, 2400)) << "the clicks ran to their end";
  }
  static constexpr int X0 = 480, Y0 = 260, X1 = 900, Y1 = 520;  // where the bike stands
};

TEST_F(GLShowroomCameraTest, AnInputScriptThroughTheSettingsAndBackFindsTheBikeInViewAgain) {
  LaunchToLobby();
  LobbyCameraEffect* effect = LobbyCameraEffect::instance.get();
  ASSERT_TRUE(effect && effect->autoTouchRotationZoom);
  const float lobbyView = effect->fieldOfView;
  const engine::Vector3 lobbyBase = effect->basePosition;
  auto before = Picture("ShowroomBeforeSettings.png");
  const float paint = Share(*before, X0, Y0, X1, Y1, Paint);
  ASSERT_GT(paint, 0.05f) << "the bike on its stand";

  RunClicks({"Lobby/TotalInformation/Lobby Canvas/Settings", "Settings Popup/Panel/More"});
  ASSERT_TRUE(engine::FindObjectOfType<UI_Setting>());
  Step(150);
  EXPECT_FLOAT_EQ(effect->fieldOfView, engine::FindObjectOfType<UI_Setting>()->cameraFieldOfView);
  auto behind = Picture("ShowroomBehindSettings.png");
  // Dimmed behind the screen, but there: the settings' own pose frames the bike too.
  auto dimPaint = [](engine::Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.08f; };
  EXPECT_GT(Share(*behind, 300, 150, 1100, 600, dimPaint), 0.01f) << "the bike behind the settings";

  RunClicks({"UI_Setting/UI_Top/Panel/Back"});
  EXPECT_EQ(engine::FindObjectOfType<UI_Setting>(), nullptr);
  Step(150);
  EXPECT_FLOAT_EQ(effect->fieldOfView, lobbyView) << "the lobby's own pose again";
  EXPECT_EQ(effect->basePosition, lobbyBase);
  auto after = Picture("ShowroomAfterSettings.png");
  EXPECT_GT(Share(*after, X0, Y0, X1, Y1, Paint), paint * 0.7f) << "the bike in view after the settings close";
}

// The graphics level and the blur switch as the player sees them: a jump of
// the view smears the whole picture while the blur is on, leaves the bike
// sharp over the softened room while it is off, and leaves everything sharp
// on the low levels, which also draw no glow.
TEST_F(GLShowroomCameraTest, TheGraphicsLevelAndTheBlurChangeWhatTheShowroomShows) {
  LaunchToLobby();
  ASSERT_TRUE(Click("Lobby/TotalInformation/Close"));
  GameSetting* setting = GameSetting::Current();
  ASSERT_TRUE(setting);
  // How far the bike's pixels lie, a frame after the view jumped, from where they settle.
  auto smear = [&](const char* file) {
    LobbyCameraEffect* effect = LobbyCameraEffect::instance.get();
    AutoTouchRotationZoom* rig = effect->autoTouchRotationZoom.get();
    // The same two poses each time: still, then turned 50 degrees at once.
    rig->SetAutoRotation(false);
    rig->autoRotationAngle = 0;
    rig->touchRotation.y = 0;
    Step(90);
    rig->touchRotation.y = 50;
    Step(1);
    auto jumped = Frame();
    Step(90);
    auto settled = Picture(file);
    double sum = 0;
    int n = 0;
    for (int y = Y0; y < Y1; y += 4)
      for (int x = X0 - 200; x < X1 + 200; x += 4) {
        engine::Color s = settled->GetPixel(x, y), j = jumped->GetPixel(x, y);
        if (!Paint(s)) continue;
        sum += std::fabs(s.r - j.r) + std::fabs(s.g - j.g) + std::fabs(s.b - j.b);
        ++n;
      }
    EXPECT_GT(n, 100) << file << ": the bike in view";
    return n ? static_cast<float>(sum / n) : 0.0f;
  };
  LobbyCameraEffect* effect = LobbyCameraEffect::instance.get();
  ASSERT_TRUE(effect && effect->actorCamera && effect->allBlur && effect->fastBloom);
  EXPECT_TRUE(effect->actorCamera->gameObject()->activeSelf()) << "high graphics draw the bike on its own camera";
  EXPECT_TRUE(effect->fastBloom->enabled());
  const float sharpBike = smear("ShowroomHighSharp.png");
  auto high = Frame();

  effect->set_blurEnable(true);
  EXPECT_FALSE(effect->actorCamera->gameObject()->activeSelf());
  const float blurredBike = smear("ShowroomHighBlurred.png");
  EXPECT_GT(blurredBike, sharpBike + 0.1f) << "the blur smears the bike too";
  effect->set_blurEnable(false);

  setting->graphics = GameSetting::Graphics::Low;
  ASSERT_TRUE(engine::SceneManager::LoadScene("Lobby"));
  Step(30);
  effect = LobbyCameraEffect::instance.get();
  ASSERT_TRUE(effect && effect->actorCamera);
  EXPECT_FALSE(effect->actorCamera->gameObject()->activeSelf());
  EXPECT_FALSE(effect->fastBloom->enabled());
  effect->set_blurEnable(true);  // nothing on the low levels
  EXPECT_FALSE(effect->allBlur->enabled());
  const float lowBike = smear("ShowroomLow.png");
  EXPECT_LT(lowBike, blurredBike - 0.1f) << "no blur on the low levels";
  // The glow of the high level: the low picture of the same pose is darker round the bright trim.
  auto low = Frame();
  int brighter = 0;
  for (int y = 100; y < 620; y += 4)
    for (int x = 200; x < 1200; x += 4) {
      engine::Color h = high->GetPixel(x, y), l = low->GetPixel(x, y);
      if ((h.r + h.g + h.b) - (l.r + l.g + l.b) > 0.06f) ++brighter;
    }
  EXPECT_GT(brighter, 40) << "bloom brightens the high picture";
}

}  // namespace
