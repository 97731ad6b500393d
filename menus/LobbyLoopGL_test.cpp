// Pictures of the game loop drawn offscreen at 1280 x 720 and written to
// screenshots/ for a person to look at, each step reached through the real
// buttons as a player reaches it with the mouse: the lobby, the road choice,
// the race loading overlay, the race, the finish popup and the lobby again;
// and a picture of every campaign road from its race camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/LoadingController.h"
#include "app/VariableSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenUI.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/GLTest.h"
#include "menus/UI_Lobby.h"
#include "race/ButtonControllerUI.h"
#include "race/InGameManager.h"
#include "race/LoadingRace.h"
#include "race/SelectMapBox.h"
#include "race/UI_InGame_Main.h"
#include "race/UI_InGame_Result.h"
#include "riding/AIController.h"
#include "riding/LinkController.h"
#include "services/PopupDelayInter.h"
#include "services/ServicesTestKit.h"
#include "services/platform/PlatformServices.h"

using engine::SceneManager;

namespace {

std::string ScreenshotPath(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(QUINDLE_BINARY).parent_path() / "screenshots";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

class GLLoopTest : public engine::GLTest {
 protected:
  GLLoopTest() : GLTest(1280, 720) {}
  void Drawing(bool on) {
    if (on)
      engine::Renderer::Set(std::make_unique<engine::GLRenderer>());
    else
      engine::Renderer::Set(std::make_unique<engine::NullRenderer>());
  }
  template <class Fn>
  bool StepUntil(Fn&& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Step(1);
    return done();
  }
  // A click where the player sees the button, once it can be clicked.
  bool Click(const std::string& path, int frames = 600) {
    engine::Vector2 at;
    auto ready = [&] {
      engine::GameObject* go = engine::GameObject::FindPath(path);
      return go && engine::ScreenUI::Get().ClickableAt(go, at);
    };
    if (!StepUntil(ready, frames)) return false;
    Tap(at.x, at.y);
    return true;
  }
  std::unique_ptr<engine::Texture2D> Picture(const std::string& name) {
    Step(2);
    auto frame = Frame();
    EXPECT_TRUE(engine::WriteAllBytes(ScreenshotPath(name), frame->EncodeToPNG()));
    return frame;
  }
  // The share of sampled pixels that pass `is`.
  template <class F>
  static float Share(const engine::Texture2D& t, int x0, int y0, int x1, int y1, F is) {
    int n = 0, all = 0;
    for (int y = y0; y < y1; y += 4)
      for (int x = x0; x < x1; x += 4, ++all) n += is(t.GetPixel(x, y)) ? 1 : 0;
    return all ? static_cast<float>(n) / static_cast<float>(all) : 0;
  }
  static bool Orange(engine::Color c) { return c.r > 0.8f && c.g > 0.35f && c.g < 0.7f && c.b < 0.3f; }
  // The motorbike's paint on the stand: the showroom around it is greys.
  static bool Paint(engine::Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.3f;
  }
};

TEST_F(GLLoopTest, TheLoopFromTheLobbyThroughTheRoadChoiceARaceAndBackReadsAtAGlance) {
  // Pictures without the banner and the medium rectangle over them.
  UseServiceSettings(dataDir, {{"ads", {{"banner", {{"fillRate", 0}}}, {"mrec", {{"fillRate", 0}}}}}});
  VariableSystem::set_isFirstInstall(true);
  engine::RunBeforeSceneLoadHooks();
  ASSERT_TRUE(SceneManager::LoadScene("Boot"));
  ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name == "Lobby"; }, 600));
  Step(2);
  if (auto* loader = engine::FindObjectOfType<LoadingController>()) loader->OnPopupButtonClicked();
  StepUntil([] { return !PopupDelayInter::IsOpen() && !PlatformServices::Get().localAds().showing(); }, 300);
  Step(60);
  auto lobby = Picture("LoopLobby.png");
  // The race button's orange at the bottom right.
  EXPECT_GT(Share(*lobby, 960, 80, 1200, 150, Orange), 0.5f);
  float paint = Share(*lobby, 480, 260, 900, 520, Paint);
  EXPECT_GT(paint, 0.05f) << "the motorbike on its stand";

  ASSERT_TRUE(Click("Lobby/UI_Lobby/RaceButton"));
  Step(60);
  auto choice = Picture("LoopRoadChoice.png");
  SelectMapBox* box = SelectMapBox::instance();
  ASSERT_TRUE(box);
  EXPECT_LT(Share(*choice, 960, 80, 1200, 150, Orange), 0.1f) << "the popup lies over the lobby";

  ASSERT_TRUE(Click("SelectMapBox/Panel/Roads/Viewport/Content/Road 1/Play"));
  Step(30);
  ASSERT_TRUE(LoadingRace::instance && LoadingRace::instance->shown());
  Picture("LoopLoading.png");

  Drawing(false);
  ASSERT_TRUE(StepUntil([] { InGameManager* m = InGameManager::instance(); return m && m->fieldBuilt(); }, 1200));
  InGameManager* manager = InGameManager::instance();
  if (AIController* ai = InGameManager::NewAIController()) {
    ai->Init();
    manager->userLink->InitializeInput(manager->AILinkCount, ai);
  }
  ASSERT_TRUE(StepUntil([] { return UI_InGame_Main::instance() && UI_InGame_Main::instance()->signalOff; }, 2400));
  Step(60 * 4);
  Drawing(true);
  Picture("LoopRace.png");
  Drawing(false);
  // The first road's lesson waits for its button.
  ASSERT_TRUE(StepUntil([manager] { return manager->isDoneTutorial; }, 60 * 30));
  Step(2);
  if (auto* controls = UI_InGame_Main::instance()->GetComponentInChildren<ButtonControllerUI>(true))
    controls->OnclickTutorialLevel1();
  ASSERT_TRUE(StepUntil([] { UI_InGame_Result* r = UI_InGame_Result::instance(); return r && r->settled; }, 60 * 400));
  Step(60 * 2);
  Drawing(true);
  ASSERT_TRUE(Click("UI_InGame_Result/Result Canvas/Finish/Continue", 1200));
  Step(30);
  Picture("LoopResult.png");
  ASSERT_TRUE(Click("UI_InGame_Result/Result Canvas/BG_Result/Result/Frame/Home", 1200));
  Drawing(false);
  ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name == "Lobby"; }, 1200));
  StepUntil([] { return !PopupDelayInter::IsOpen() && !PlatformServices::Get().localAds().showing(); }, 600);
  Step(60);
  Drawing(true);
  auto again = Picture("LoopLobbyAgain.png");
  EXPECT_GE(GameData::instance->campaignGroupDatas[0].amateurs[0].star, 1) << "the race was settled";
  EXPECT_GT(Share(*again, 960, 80, 1200, 150, Orange), 0.5f) << "the lobby's race button, clear of the race choice";
  EXPECT_GT(Share(*again, 480, 260, 900, 520, Paint), paint * 0.8f) << "the motorbike back on its stand after the race";
}

// Each road from its race camera before the start: tarmac under the camera,
// sky above the horizon.
TEST_F(GLLoopTest, EveryRoadReadsAsARoadFromItsRaceCamera) {
  for (const char* road : {"Hillside", "Harbour", "Pinewood", "Canyon", "Vineyard", "Glacier"}) {
    SCOPED_TRACE(road);
    ASSERT_TRUE(SceneManager::LoadScene(std::string("InGame - ") + road));
    Step(3);
    auto frame = Picture(std::string("Road") + road + ".png");
    auto grey = [](engine::Color c) {
      return std::fabs(c.r - c.g) < 0.06f && std::fabs(c.g - c.b) < 0.08f && c.r > 0.15f && c.r < 0.5f;
    };
    EXPECT_GT(Share(*frame, 560, 0, 720, 120, grey), 0.5f) << "tarmac in the middle of the bottom";
  }
}

}  // namespace
