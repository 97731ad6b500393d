// Fixtures of the menus' tests: a launch of the game from its first scene up
// to the lobby's start, and offscreen pictures of the menus at 1280 x 720
// written to screenshots/ with the clicks a player makes to reach them.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameData.h"
#include "app/LoadingController.h"
#include "app/VariableSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenUI.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/GLTest.h"
#include "race/ButtonControllerUI.h"
#include "race/InGameManager.h"
#include "race/UI_InGame_Main.h"
#include "race/UI_InGame_Result.h"
#include "riding/AIController.h"
#include "riding/LinkController.h"
#include "services/PopupDelayInter.h"
#include "services/ServicesTestKit.h"
#include "services/platform/PlatformServices.h"
#include "ui/UITestKit.h"

class LobbyTest : public UITest {
 protected:
  // A launch of the game from its first scene, up to the lobby's start.
  void Launch() {
    engine::RunBeforeSceneLoadHooks();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Lobby"; }, 10);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Lobby");
    Step(2);
    if (auto* loader = engine::FindObjectOfType<LoadingController>()) loader->OnPopupButtonClicked();
    data = GameData::instance.get();
    ASSERT_TRUE(data);
  }
  GameData* data = nullptr;
};

class GLMenuTest : public engine::GLTest {
 protected:
  explicit GLMenuTest(int width = 1280, int height = 720) : GLTest(width, height) {}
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
  // A launch up to the lobby with no first race, once its start's adverts
  // are gone; no banner or medium rectangle covers the pictures.
  // `services` adds sections to the stand-ins' settings.
  void LaunchToLobby(const nlohmann::json& services = nlohmann::json::object()) {
    nlohmann::json settings = {{"ads", {{"banner", {{"fillRate", 0}}}, {"mrec", {{"fillRate", 0}}}}}};
    settings.update(services);
    UseServiceSettings(dataDir, settings);
    VariableSystem::set_isFirstInstall(true);
    engine::RunBeforeSceneLoadHooks();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Lobby"; }, 600));
    Step(2);
    if (auto* loader = engine::FindObjectOfType<LoadingController>()) loader->OnPopupButtonClicked();
    StepUntil([] { return !PopupDelayInter::IsOpen() && !PlatformServices::Get().localAds().showing(); }, 300);
    Step(60);
  }
  // From the lobby to the scene one of its buttons loads, once it has settled.
  bool OpenSceneFromLobby(const std::string& button, const std::string& scene) {
    if (!Click("Lobby/TotalInformation/Close")) {
      ADD_FAILURE() << "the lobby's welcome panel does not close";
      return false;
    }
    if (!Click(button)) {
      ADD_FAILURE() << "no " << button << " to click";
      return false;
    }
    if (!StepUntil([&] { return engine::SceneManager::GetActiveScene().name == scene; }, 300)) {
      ADD_FAILURE() << scene << " does not load";
      return false;
    }
    Step(90);
    return true;
  }
  // From the first road's start, with a computer rider on the player's bike,
  // to its settled finish popup; `racePicture` is taken a few seconds after
  // the start lights. Drawing is on again at the end.
  void RideTheFirstRoadToItsFinish(const std::string& racePicture) {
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
    Picture(racePicture);
    Drawing(false);
    // The first road's lesson waits for its button.
    ASSERT_TRUE(StepUntil([manager] { return manager->isDoneTutorial; }, 60 * 30));
    Step(2);
    if (auto* controls = UI_InGame_Main::instance()->GetComponentInChildren<ButtonControllerUI>(true))
      controls->OnclickTutorialLevel1();
    ASSERT_TRUE(StepUntil([] { UI_InGame_Result* r = UI_InGame_Result::instance(); return r && r->settled; }, 60 * 400));
    Step(60 * 2);
    Drawing(true);
  }
  // The dark blue rows of a sliding list's drawer.
  static bool DrawerRow(engine::Color c) { return c.b > c.r && c.r < 0.25f && c.g < 0.28f; }
  static bool Orange(engine::Color c) { return c.r > 0.8f && c.g > 0.35f && c.g < 0.7f && c.b < 0.3f; }
  // The motorbike's paint on the stand: the showroom around it is greys.
  static bool Paint(engine::Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.3f;
  }
};
