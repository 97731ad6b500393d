// Pictures of the race drawn offscreen at 1280 x 720, written beside the test
// programs (screenshots/) for a person to look at: the intro's fly-over, the
// start lights, and the chase camera behind the player's bike.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/GLTest.h"
#include "race/InGameCameraEffect.h"
#include "race/InGameManager.h"
#include "race/RideRace.h"
#include "race/UI_InGame_Intro.h"
#include "race/UI_InGame_Main.h"
#include "riding/LinkController.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"

namespace {

class GLRideTest : public engine::GLTest {
 protected:
  GLRideTest() : GLTest(1280, 720) {}
  MotorbikeController* Player() { return InGameManager::instance()->userLink->motorbike.get(); }
  engine::Camera* RaceCamera() { return InGameCameraEffect::instance()->camera.get(); }
  // Pixels of a colour family in a box of the frame (origin bottom left).
  template <class F>
  static int Count(const engine::Texture2D& frame, int x0, int y0, int x1, int y1, F is) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += is(frame.GetPixel(x, y)) ? 1 : 0;
    return n;
  }
};

TEST_F(GLRideTest, TheIntroFliesTheCameraAroundThePlayersBikeThenTheStartLightsShowAboveTheRoad) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Ride"));
  ASSERT_TRUE(StepUntil([] {
    engine::GameObject* go = engine::GameObject::Find("UI_InGame_Intro");
    auto* intro = go ? go->GetComponent<UI_InGame_Intro>() : nullptr;
    return intro && intro->flyOver() && intro->flyOver()->time() > 0.6f;
  }, 900));
  Step();
  auto intro = Frame();
  ASSERT_TRUE(engine::WriteAllBytes(ScreenshotPath("RaceIntro.png"), intro->EncodeToPNG()));
  engine::Vector3 at = RaceCamera()->WorldToScreenPoint(Player()->model->render->position());
  EXPECT_GT(at.z, 1) << "the bike is in front of the camera";
  EXPECT_GT(at.x, 100);
  EXPECT_LT(at.x, 1180);
  EXPECT_GT(at.y, 60);
  EXPECT_LT(at.y, 660);

  ASSERT_TRUE(StepUntil([] {
    UI_InGame_Main* hud = UI_InGame_Main::instance();
    return hud && hud->UI_Default_signalGreen && hud->UI_Default_signalGreen->activeSelf();
  }, 300));
  Step(10);
  auto lights = Frame();
  ASSERT_TRUE(engine::WriteAllBytes(ScreenshotPath("RaceStartLights.png"), lights->EncodeToPNG()));
  // The board of lights sits above the middle of the view: red, yellow and green discs.
  auto red = [](engine::Color c) { return c.r > 0.65f && c.g < 0.3f && c.b < 0.3f; };
  auto yellow = [](engine::Color c) { return c.r > 0.7f && c.g > 0.55f && c.b < 0.3f; };
  auto green = [](engine::Color c) { return c.g > 0.6f && c.r < 0.4f && c.b < 0.45f; };
  EXPECT_GT(Count(*lights, 500, 550, 600, 630, red), 1500);
  EXPECT_GT(Count(*lights, 600, 550, 680, 630, yellow), 1500);
  EXPECT_GT(Count(*lights, 680, 550, 780, 630, green), 1500);
  EXPECT_EQ(UI_InGame_Main::instance()->txtTimeCount->text(), "2") << "a second into the start";
}

TEST_F(GLRideTest, TheChaseCameraShowsThePlayersBikeOnTheRoadUnderTheSky) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Ride"));
  auto* race = engine::GameObject::Find("Ride")->GetComponent<RideRace>();
  ASSERT_TRUE(StepUntil([&] { return race->started(); }, 1200));
  Step(240);
  auto frame = Frame();
  ASSERT_TRUE(engine::WriteAllBytes(ScreenshotPath("Ride.png"), frame->EncodeToPNG()));

  // The player's bike is in front of the camera, in the lower middle of the view.
  engine::Vector3 at = RaceCamera()->WorldToScreenPoint(Player()->model->render->position());
  EXPECT_GT(at.z, 1);
  EXPECT_NEAR(at.x, 640, 200);
  EXPECT_LT(at.y, 400);
  EXPECT_GT(at.y, 60);
  // Sky above, something other than sky (road, bikes, verges) below.
  int sky = 0, ground = 0;
  for (int x = 0; x < 1280; x += 8) {
    engine::Color top = frame->GetPixel(x, 620), low = frame->GetPixel(x, 150);
    if (top.b > top.r && top.b > 0.6f) ++sky;
    if (!(low.b > low.r && low.b > 0.6f)) ++ground;
  }
  EXPECT_GT(sky, 60);
  EXPECT_GT(ground, 140);
  // The speed in white figures on the dial at the lower right.
  auto white = [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
  EXPECT_GT(Count(*frame, 1080, 160, 1200, 230, white), 50);
}

// The HUD of a race of eight at 1280 x 720: the minimap and radar at the
// left, the dial at the lower right, the standings and position at the right.
TEST_F(GLRideTest, TheHudOfAnEightRiderRaceReadsAtAGlance) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Ride"));
  auto* race = engine::GameObject::Find("Ride")->GetComponent<RideRace>();
  race->racers = 8;
  ASSERT_TRUE(StepUntil([&] { return race->started(); }, 1200));
  Step(600);
  auto frame = Frame();
  ASSERT_TRUE(engine::WriteAllBytes(ScreenshotPath("RaceHud.png"), frame->EncodeToPNG()));
  InGameManager* manager = InGameManager::instance();
  ASSERT_EQ(manager->lstMoto.size(), 8u);
  // The road's line on the minimap: light pixels in the top-left corner.
  auto light = [](engine::Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
  EXPECT_GT(Count(*frame, 20, 500, 260, 720, light), 200);
  // The dial's orange rim at the lower right.
  auto orange = [](engine::Color c) { return c.r > 0.8f && c.g > 0.35f && c.g < 0.6f && c.b < 0.2f; };
  EXPECT_GT(Count(*frame, 1040, 140, 1240, 340, orange), 100);
  // The canvas layer over it: the lap time at the top centre, the quit
  // button's white letters at the top right, the minimap camera's grass in
  // the radar at the left.
  auto white = [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
  EXPECT_GT(Count(*frame, 560, 650, 720, 695, white), 150);
  EXPECT_GT(Count(*frame, 1150, 655, 1250, 700, white), 60);
  auto grass = [](engine::Color c) { return c.g > 0.3f && c.g > c.r * 1.3f && c.g > c.b * 1.3f; };
  EXPECT_GT(Count(*frame, 30, 210, 195, 370, grass), 8000);
}

}  // namespace
