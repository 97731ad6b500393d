// Pictures of the game loop drawn offscreen at 1280 x 720 and written to
// screenshots/ for a person to look at, each step reached through the real
// buttons as a player reaches it with the mouse: the lobby, the road choice,
// the race loading overlay, the race, the finish popup, the lobby again with
// the road choice open, and the lobby once the choice is closed;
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
#include "menus/MenusTestKit.h"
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

class GLLoopTest : public GLMenuTest {};

TEST_F(GLLoopTest, TheLoopFromTheLobbyThroughTheRoadChoiceARaceAndBackReadsAtAGlance) {
  LaunchToLobby();
  auto lobby = Picture("LoopLobby.png");
  // The race button's orange at the bottom right.
  EXPECT_GT(Share(*lobby, 960, 30, 1200, 110, Orange), 0.5f);
  float paint = Share(*lobby, 480, 260, 900, 520, Paint);
  EXPECT_GT(paint, 0.05f) << "the motorbike on its stand";

  ASSERT_TRUE(Click("Lobby/UI_Lobby/RaceButton"));
  Step(60);
  auto choice = Picture("LoopRoadChoice.png");
  SelectMapBox* box = SelectMapBox::instance();
  ASSERT_TRUE(box);
  EXPECT_LT(Share(*choice, 960, 30, 1200, 110, Orange), 0.1f) << "the popup lies over the lobby";

  ASSERT_TRUE(Click("SelectMapBox/Panel/Roads/Viewport/Content/Road 1/Play"));
  Step(30);
  ASSERT_TRUE(LoadingRace::instance && LoadingRace::instance->shown());
  Picture("LoopLoading.png");

  RideTheFirstRoadToItsFinish("LoopRace.png");
  if (HasFatalFailure()) return;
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
  // Back from a race the road choice is open again, over the lobby.
  box = SelectMapBox::instance();
  ASSERT_TRUE(box && box->gameObject()->activeInHierarchy());
  EXPECT_LT(Share(*again, 960, 30, 1200, 110, Orange), 0.1f) << "the road choice lies over the lobby";
  ASSERT_TRUE(Click("SelectMapBox/Panel/Back"));
  StepUntil([box] { return !box->gameObject()->activeInHierarchy(); }, 600);
  StepUntil([] { return !PopupDelayInter::IsOpen() && !PlatformServices::Get().localAds().showing(); }, 600);
  Step(60);
  auto closed = Picture("LoopLobbyAfterTheChoice.png");
  EXPECT_GT(Share(*closed, 960, 30, 1200, 110, Orange), 0.5f) << "the lobby's race button, clear of the race choice";
  EXPECT_GT(Share(*closed, 480, 260, 900, 520, Paint), paint * 0.8f) << "the motorbike back on its stand after the race";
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
