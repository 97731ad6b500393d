// Pictures, written to screenshots/ for a person to look at, of the screens a
// new player meets with the local ad network's banner and medium rectangle
// filled (the lobby shows only the banner): the lobby (the motorbike panel
// open without and with a tip, and closed with a tip) at 16:9 and at 4:3, the
// road choice, a race's HUD, the finish popup, the shop and the garage.
// The layout itself is checked in LobbyLayout_test; these only show it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/SceneManager.h"
#include "menus/LobbyMonitor.h"
#include "menus/MenusTestKit.h"
#include "menus/UI_Lobby.h"
#include "menus/UI_Lobby_TotalInformation.h"
#include "services/AdmobAds.h"

namespace {

const nlohmann::json kAdverts = {{"ads", {{"banner", {{"fillRate", 1}}}, {"mrec", {{"fillRate", 1}}}}}};

class GLAdvertsTest : public GLMenuTest {
 protected:
  explicit GLAdvertsTest(int width = 1280, int height = 720) : GLMenuTest(width, height) {}
  // The screen one of the lobby's buttons opens, beside the adverts.
  void ScenePicture(const std::string& button, const std::string& scene, const std::string& name) {
    LaunchToLobby(kAdverts);
    ASSERT_TRUE(OpenSceneFromLobby(button, scene));
    Picture(name);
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
    LobbyMonitor::instance()->set_isExplainMessage(true);
    Step(30);
    Picture("LobbyAdvertsPanelTip" + suffix + ".png");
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
  RideTheFirstRoadToItsFinish("RaceHudBanner.png");
  if (HasFatalFailure()) return;
  Picture("FinishPopupAdverts.png");
}

TEST_F(GLAdvertsTest, TheShopBesideTheBanner) {
  ScenePicture("Lobby/UI_Lobby/Panel/ShopButton", "Shop", "ShopAdverts.png");
}

TEST_F(GLAdvertsTest, TheGarageBesideTheBanner) {
  ScenePicture("Lobby/UI_Lobby/Panel/GarageButton", "Garage", "GarageAdverts.png");
}

TEST_F(GLAdverts43Test, TheLobbyBesideTheAdvertsAtFourByThree) { LobbyPictures("43"); }

TEST_F(GLAdverts43Test, TheShopBesideTheBannerAtFourByThree) {
  ScenePicture("Lobby/UI_Lobby/Panel/ShopButton", "Shop", "ShopAdverts43.png");
}

TEST_F(GLAdverts43Test, TheGarageBesideTheBannerAtFourByThree) {
  ScenePicture("Lobby/UI_Lobby/Panel/GarageButton", "Garage", "GarageAdverts43.png");
}

}  // namespace
