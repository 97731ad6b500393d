// A picture of the crash interstitial in a race, drawn offscreen at 1280 x 720
// and written beside the test programs (screenshots/): the placeholder over
// the ride with its countdown and close button, closed from an input script,
// and the ride going on after it.
#include <gtest/gtest.h>

#include "app/GameController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/GLTest.h"
#include "race/InGameManager.h"
#include "race/RideRace.h"
#include "riding/LinkController.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "services/AdmobAds.h"
#include "services/ServicesTestKit.h"

namespace {

class GLCrashAdvertTest : public engine::GLTest {
 protected:
  GLCrashAdvertTest() : GLTest(1280, 720) {}
};

TEST_F(GLCrashAdvertTest, ACrashWithTheCrashAdvertDueShowsThePlaceholderAndTheRideGoesOnAfterItCloses) {
  UseServiceSettings(dataDir, {{"ads", {{"interstitial", {{"displayTime", 3}}}}}});
  ASSERT_TRUE(engine::SceneManager::LoadScene("Ride"));
  auto* race = engine::GameObject::Find("Ride")->GetComponent<RideRace>();
  ASSERT_TRUE(StepUntil([&] { return race->started(); }, 1200));
  Step(120);
  AdmobAds* ads = GameController::Instance()->admobAds.get();
  ASSERT_TRUE(ads->IsLoadedInterstitial());
  ads->countdownAdsDie = 16;  // past the crash advert's 15 s
  MotorbikeController* bike = InGameManager::instance()->userLink->motorbike.get();
  // The crash as a wall at speed makes it.
  bike->CrashHandle({0, 1, 0});
  bike->model->isPlayerDie = true;
  LocalAdNetwork& network = PlatformServices::Get().localAds();
  ASSERT_TRUE(StepUntil([&] { return network.showing().has_value(); }, 400));
  EXPECT_EQ(network.showingPlacement(), "player_die");
  EXPECT_FALSE(bike->isCrashed) << "respawned at once";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  Step(30);
  auto frame = Frame();
  ASSERT_TRUE(engine::WriteAllBytes(ScreenshotPath("CrashInterstitial.png"), frame->EncodeToPNG()));
  // The dark panel over the whole ride, the red close button at the bottom right.
  int dark = 0;
  for (int y = 0; y < 720; y += 8)
    for (int x = 0; x < 1280; x += 8) {
      engine::Color c = frame->GetPixel(x, y);
      dark += c.r < 0.2f && c.g < 0.2f && c.b < 0.25f;
    }
  EXPECT_GT(dark, 80 * 90 / 2) << "most of the screen is the panel";
  engine::Vector2 close = network.closeButton().center();
  engine::Color button = frame->GetPixel(static_cast<int>(close.x) + 20, static_cast<int>(close.y) + 20);
  EXPECT_GT(button.r, 0.7f);
  EXPECT_LT(button.g, 0.4f);
  EXPECT_GT(network.countdown(), 1.5);

  // The player presses close; the tap reaches nothing beneath.
  engine::ScriptedInput script;
  script.Touch(0, 0, close.x, close.y, engine::TouchAction::Down).Touch(2, 0, close.x, close.y,
                                                                        engine::TouchAction::Up);
  engine::Input::SetScriptedSource(&script);
  Step(4);
  engine::Input::SetScriptedSource(nullptr);
  EXPECT_FALSE(network.showing());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  engine::Vector3 at = bike->model->render->position();
  Step(120);
  EXPECT_FALSE(bike->isCrashed);
  EXPECT_GT((bike->model->render->position() - at).magnitude(), 1) << "the ride goes on";
}

}  // namespace
