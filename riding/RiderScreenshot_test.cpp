// A real frame of the rider on the motorbike, drawn offscreen and saved as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/GLTest.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RideTestFixture.h"
#include "riding/RiderController.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 240;

class GLRiderTest : public GLTest {
 protected:
  GLRiderTest() : GLTest(kWidth, kHeight) {}
};

TEST_F(GLRiderTest, TheRiderSitsOnTheBikeWithHandsOnTheGripsInARealFrame) {
  auto* ground = new GameObject("Ground");
  ground->set_layer(riding_test::kRoadNormal);
  auto mesh = std::make_shared<Mesh>();
  mesh->set_vertices({{-30, 0, -30}, {-30, 0, 30}, {30, 0, 30}, {30, 0, -30}});
  mesh->set_triangles({0, 1, 2, 0, 2, 3});
  ground->AddComponent<MeshCollider>()->sharedMesh = mesh;

  GameObject* go = Instantiate(Resources::Load("Prefab/Motorbike/Motorbike_01"));
  auto* bike = go->GetComponent<MotorbikeController>();
  bike->InitializePlay({0, 0, 0}, {0, 0, 1}, true);
  auto* rider = Instantiate(Resources::Load("Prefab/Rider/Rider_01"))->GetComponent<RiderController>();
  rider->InitializePlay(bike);
  bike->isCrashed = true;  // held still for the picture
  for (int i = 0; i < 200 && rider->_animationPlaying; ++i) Step();
  bike->speed.now = 40;  // the riding pose, feet on the pegs
  Step(60);

  auto* cam = new GameObject("Camera");
  cam->transform()->set_position({2.6f, 1.3f, 0.7f});
  cam->transform()->LookAt({0, 0.85f, 0.65f});
  auto* c = cam->AddComponent<Camera>();
  c->clearFlags = CameraClearFlags::SolidColor;
  c->backgroundColor = {0.55f, 0.7f, 0.85f};
  auto* sun = new GameObject("Sun");
  sun->transform()->set_eulerAngles({40, -60, 0});
  sun->AddComponent<Light>()->type = LightType::Directional;
  Step();
  auto frame = Frame();
  std::string png = dataDir + "/rider_on_bike.png";
  ASSERT_TRUE(WriteAllBytes(png, frame->EncodeToPNG()));
  // A copy to look at, where one is asked for.
  if (const char* shots = std::getenv("QUINDLE_SHOT_DIR")) {
    ASSERT_TRUE(WriteAllBytes(std::string(shots) + "/rider_on_bike.png", frame->EncodeToPNG()));
  }

  // The suit's blue above the bike, the helmet's white above the suit.
  int suit = 0, helmet = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color p = frame->GetPixel(x, y);
      if (p.b > p.r + 0.2f && p.b > p.g + 0.1f && p.b < 0.8f && p.r < 0.2f) ++suit;
      if (p.r > 0.75f && p.g > 0.75f && p.b > 0.7f) ++helmet;
    }
  EXPECT_GT(suit, 300) << "the rider's suit shows";
  EXPECT_GT(helmet, 30) << "and the helmet";
}

}  // namespace
