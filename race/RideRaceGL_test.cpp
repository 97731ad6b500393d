// A picture of the ride drawn offscreen at 1280 x 720, written beside the test
// programs (screenshots/Ride.png) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/GLTest.h"
#include "race/InGameCameraEffect.h"
#include "race/InGameManager.h"
#include "race/RideRace.h"
#include "riding/LinkController.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"

namespace {

std::string ScreenshotPath(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(QUINDLE_BINARY).parent_path() / "screenshots";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

class GLRideTest : public engine::GLTest {
 protected:
  GLRideTest() : GLTest(1280, 720) {}
};

TEST_F(GLRideTest, TheChaseCameraShowsThePlayersBikeOnTheRoadUnderTheSky) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Ride"));
  auto* race = engine::GameObject::Find("Ride")->GetComponent<RideRace>();
  
  for (int i = 0; i < 400 && (!race->started() || i < 240); ++i) Step(1);
  ASSERT_TRUE(race->started());
  auto frame = Frame();
  ASSERT_TRUE(engine::WriteAllBytes(ScreenshotPath("Ride.png"), frame->EncodeToPNG()));

  // The player's bike is in front of the camera, in the lower middle of the view.
  MotorbikeController* bike = InGameManager::instance()->userLink->motorbike.get();
  engine::Camera* camera = InGameCameraEffect::instance()->camera.get();
  engine::Vector3 at = camera->WorldToScreenPoint(bike->model->render->position());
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
  // The speed on the HUD: white letters at the bottom right.
  int white = 0;
  for (int y = 10; y < 90; ++y)
    for (int x = 1000; x < 1280; ++x) {
      engine::Color c = frame->GetPixel(x, y);
      if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
    }
  EXPECT_GT(white, 50);
}

}  // namespace
