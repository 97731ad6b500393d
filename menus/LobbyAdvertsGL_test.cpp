// Pictures, written to screenshots/ for a person to look at, of the screens a
// new player meets with the local ad network's banner and medium rectangle
// filled (the lobby shows only the banner): the lobby (the motorbike panel open, and closed with a tip) at 16:9
// and at 4:3, the road choice, a race's HUD, the finish popup, the shop and the garage.
// The layout itself is checked in LobbyLayout_test; these only show it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "menus/LobbyMonitor.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Lobby_TotalInformation.h"
#include "race/ButtonControllerUI.h"
#include "race/InGameManager.h"
#include "race/UI_InGame_Main.h"
#include "race/UI_InGame_Result.h"
#include "riding/AIController.h"
#include "riding/LinkController.h"
#include "services/AdmobAds.h"

namespace {

const nlohmann::json kAdverts = {{"ads", {{"banner", {{"fillRate", 1}}}, {"mrec", {{"fillRate", 1}}}}}};

class GLAdvertsTest : public GLMenuTest {
 protected:
  explicit GLAdvertsTest(int width = 1280, int height = 720) : GLMenuTest(width, height) {}
  void Drawing(bool on) {
    if (on)
      engine::Renderer::Set(std::make_unique<engine::GLRenderer>());
    else
      engine::Renderer::Set(std::make_unique<engine::NullRenderer>());
  }
  // The lobby with its banner, the panel open, then closed with a tip.
  void LobbyPictures(const std::string& suffix) {
    LaunchToLobby(kAdverts);
    AdmobAds* ads = GameController::Ads();
    ASSERT_TRUE(ads);
    StepUntil([ads] { return ads->isLoadBannerMax; }, 300);
    Step(30);
    UI_Lobby* lobby = UI_Lobby::Instance.get();
    ASSERT_TRUE(lobby);
    lobby->UI_totalInformation->Show(true, false);
    Picture("LobbyAdverts" + suffix + ".png");
    lobby->UI_totalInformation->Show(false, false);
    LobbyMonitor::instance()->set_isExplainMessage(true);
    Step(30);
    Picture("LobbyAdvertsTip" + suffix + ".png");
  }
};

class GLAdverts43Test : public GLAdvertsTest {
 protected:
  GLAdverts43Test() : GLAdvertsTest(800, 600) {}
};

TEST_F(GLAdvertsTest, TheLobbyTheRoadChoiceARaceAndItsFinishPopupBesideTheAdverts) {
  LobbyPictures("");
  ASSERT_TRUE(Click("Lobby/UI_Lobby/RaceButton"));
  Step(60);
  Picture("RoadChoiceAdverts.png");
  ASSERT_TRUE(Click("SelectMapBox/Panel/Roads/Viewport/Content/Road 1/Play"));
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
  Picture("RaceHudBanner.png");
  Drawing(false);
  ASSERT_TRUE(StepUntil([manager] { return manager->isDoneTutorial; }, 60 * 30));
  Step(2);
  if (auto* controls = UI_InGame_Main::instance()->GetComponentInChildren<ButtonControllerUI>(true))
    controls->OnclickTutorialLevel1();
  ASSERT_TRUE(StepUntil([] { UI_InGame_Result* r = UI_InGame_Result::instance(); return r && r->settled; }, 60 * 400));
  Step(60 * 2);
  Drawing(true);
  Picture("FinishPopupAdverts.png");
}

TEST_F(GLAdvertsTest, TheShopBesideTheBanner) {
  LaunchToLobby(kAdverts);
  ASSERT_TRUE(OpenSceneFromLobby("Lobby/UI_Lobby/Panel/ShopButton", "Shop"));
  Picture("ShopAdverts.png");
}

TEST_F(GLAdvertsTest, TheGarageBesideTheBanner) {
  LaunchToLobby(kAdverts);
  ASSERT_TRUE(OpenSceneFromLobby("Lobby/UI_Lobby/Panel/GarageButton", "Garage"));
  Picture("GarageAdverts.png");
}

TEST_F(GLAdverts43Test, TheLobbyBesideTheAdvertsAtFourByThree) { LobbyPictures("43"); }

TEST_F(GLAdverts43Test, TheShopBesideTheBannerAtFourByThree) {
  LaunchToLobby(kAdverts);
  ASSERT_TRUE(OpenSceneFromLobby("Lobby/UI_Lobby/Panel/ShopButton", "Shop"));
  Picture("ShopAdverts43.png");
}

TEST_F(GLAdverts43Test, TheGarageBesideTheBannerAtFourByThree) {
  LaunchToLobby(kAdverts);
  ASSERT_TRUE(OpenSceneFromLobby("Lobby/UI_Lobby/Panel/GarageButton", "Garage"));
  Picture("GarageAdverts43.png");
}

}  // namespace
