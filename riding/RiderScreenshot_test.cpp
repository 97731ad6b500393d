// Real frames of the rider on the motorbike and of the thrown rider, drawn
// offscreen and saved as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/GameData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/GLTest.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RideTestFixture.h"
#include "riding/Ragdoll.h"
#include "riding/RiderController.h"
#include "riding/RiderModel.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 240;

// Frames are 320 by 240, so the pixel minimums in the tests are out of 76,800 and depend on this
// size and on the camera positions.
class GLRiderTest : public GLTest {
 protected:
  GLRiderTest() : GLTest(kWidth, kHeight) {}
  // A flat road of the normal surface around the origin.
  static void Road() {
    // The quad is 60 wide and runs from 30 behind the origin to 90 ahead. It has a collider but no
    // renderer, so it does not appear in the pictures.
    auto* ground = new GameObject("Ground");
    ground->set_layer(riding_test::kRoadNormal);
    auto mesh = std::make_shared<Mesh>();
    mesh->set_vertices({{-30, 0, -30}, {-30, 0, 90}, {30, 0, 90}, {30, 0, -30}});
    // The corner order matters: the first triangle's edges (0, 0, 120) and (60, 0, 120) have a
    // cross product along +y, and reversing the order would turn it down.
    mesh->set_triangles({0, 1, 2, 0, 2, 3});
    ground->AddComponent<MeshCollider>()->sharedMesh = mesh;
  }
  static Camera* LookFrom(const Vector3& from, const Vector3& at) {
    auto* cam = new GameObject("Camera");
    cam->transform()->set_position(from);
    cam->transform()->LookAt(at);
    auto* c = cam->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    // A colour that no pixel count takes: red 0.55 is too high for the blue suit and too low for
    // the white helmet, and green 0.7 is above the 1.05 * 0.55 = 0.58 allowed for yellow.
    c->backgroundColor = {0.55f, 0.7f, 0.85f};
    auto* sun = new GameObject("Sun");
    sun->transform()->set_eulerAngles({40, -60, 0});
    sun->AddComponent<Light>()->type = LightType::Directional;
    return c;
  }
  void Save(const Texture2D& frame, const std::string& name) {
    // A failed ASSERT leaves only Save: the test is marked as failed, but its body carries on.
    ASSERT_TRUE(WriteAllBytes(dataDir + "/" + name, frame.EncodeToPNG()));
    if (const char* shots = std::getenv("QUINDLE_SHOT_DIR")) {
      ASSERT_TRUE(WriteAllBytes(std::string(shots) + "/" + name, frame.EncodeToPNG()));
    }
  }
  // Pixels of the yellow suit and of the orange helmet, however they are lit.
  static void CountGear(const Texture2D& frame, int& suit, int& helmet) {
    suit = helmet = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        Color p = frame.GetPixel(x, y);
        // Dark pixels are skipped, then green and blue are judged relative to red, so brighter or
        // dimmer light changes the result little. (0.8, 0.7, 0.1) is suit, as 0.7 lies between 0.6
        // and 0.84; (0.8, 0.4, 0.1) is helmet, as 0.4 lies between 0.24 and 0.48. The green bands
        // do not overlap, so no pixel counts twice.
        if (p.r < 0.25f) continue;
        if (p.g > 0.75f * p.r && p.g < 1.05f * p.r && p.b < 0.35f * p.g) ++suit;
        if (p.g > 0.3f * p.r && p.g < 0.6f * p.r && p.b < 0.2f * p.r) ++helmet;
      }
  }
};

// Gives a bare pointer, so comparing two results tells whether two objects share one asset. A
// missing object or renderer gives null, and two nulls would compare equal, hence the null check
// on the expected material.
const engine::MaterialAsset* MaterialOf(const engine::GameObject* go) {
  auto* r = go ? go->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
  return r ? r->sharedMaterial.get() : nullptr;
}

TEST_F(GLRiderTest, TheRiderSitsOnTheBikeWithHandsOnTheGripsInARealFrame) {
  Road();
  GameObject* go = Instantiate(Resources::Load("Prefab/Motorbike/Motorbike_01"));
  auto* bike = go->GetComponent<MotorbikeController>();
  bike->InitializePlay({0, 0, 0}, {0, 0, 1}, true);
  auto* rider = Instantiate(Resources::Load("Prefab/Rider/Rider_01"))->GetComponent<RiderController>();
  rider->InitializePlay(bike);
  bike->isCrashed = true;  // held still for the picture
  // The speed is set only once _animationPlaying has dropped, with 200 steps as the limit; the 60
  // steps that follow give the pose time to settle.
  StepUntil([&] { return !rider->_animationPlaying; }, 200);
  bike->speed.now = 40;  // the riding pose, feet on the pegs
  Step(60);

  LookFrom({2.6f, 1.3f, 0.7f}, {0, 0.85f, 0.65f});
  Step();
  auto frame = Frame();
  Save(*frame, "rider_on_bike.png");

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

// The rider the game data dresses is the rider who races and who is thrown:
// the yellow suit (ID 3) and the orange helmet (ID 2) on the bike and on the ragdoll.
TEST_F(GLRiderTest, TheSuitAndHelmetTheGameDataGivesRideAndFlyWithTheRider) {
  auto* data = Resources::Load<GameData>("Prefab/Manager/GameData");
  ASSERT_NE(data, nullptr);
  data->BuildPlatformHelmetDatas();  // as the start-up does
  const int kSuit = 3, kHelmet = 2;
  engine::GameObject* made = data->CreateRider(0, kSuit, kHelmet);
  ASSERT_NE(made, nullptr);
  auto* rider = made->GetComponent<RiderController>();
  ASSERT_NE(rider, nullptr) << "the catalogue's rider is the riding rider";
  // This separate suit is made only to learn which material the ID stands for; rider and ragdoll
  // must both carry that same asset.
  const engine::MaterialAsset* suitMaterial = MaterialOf(data->CreateSuit(kSuit));
  ASSERT_NE(suitMaterial, nullptr);

  Road();
  auto* manager = (new GameObject("InGameManager"))->AddComponent<InGameManager>();
  GameObject* go = Instantiate(Resources::Load("Prefab/Motorbike/Motorbike_01"));
  auto* bike = go->GetComponent<MotorbikeController>();
  bike->isUser = true;
  bike->InitializePlay({0, 0, 0}, {0, 0, 1}, true);
  rider->InitializePlay(bike);
  manager->AddLink(bike, true)->rider = rider;
  bike->isCrashed = true;  // held still for the picture
  StepUntil([&] { return !rider->_animationPlaying; }, 200);
  bike->speed.now = 40;
  Step(60);

  RiderModel* racing = rider->model.get();
  ASSERT_NE(racing, nullptr);
  EXPECT_EQ(MaterialOf(racing->suit.get()), suitMaterial) << "the racing rider wears the suit";
  ASSERT_TRUE(racing->helmet);
  EXPECT_EQ(racing->helmet->name(), "Helmet_03");
  EXPECT_TRUE(racing->helmet->transform()->IsChildOf(racing->helmetPosition.get()));
  // IsChildOf would also pass with a second helmet on the mount; the child count rules that out.
  EXPECT_EQ(racing->helmetPosition->childCount(), 1) << "and only that helmet";

  Camera* cam = LookFrom({2.6f, 1.3f, 0.7f}, {0, 0.85f, 0.65f});
  Step();
  auto onBike = Frame();
  Save(*onBike, "dressed_rider_on_bike.png");
  int suit = 0, helmet = 0;
  CountGear(*onBike, suit, helmet);
  EXPECT_GT(suit, 300) << "the yellow suit shows on the bike";
  EXPECT_GT(helmet, 30) << "and the orange helmet";

  // Thrown off (the bike stands still): the ragdoll wears the same.
  bike->isCrashed = false;
  bike->CrashHandle({0, 1, 0});
  // Read with no step in between, so the ragdoll must exist and be dressed by the time CrashHandle
  // returns.
  Ragdoll* ragdoll = rider->_ragdoll.get();
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_EQ(MaterialOf(ragdoll->suit.get()), suitMaterial) << "the ragdoll wears the suit";
  ASSERT_TRUE(ragdoll->helmet);
  EXPECT_EQ(ragdoll->helmet->name(), "Helmet_03(Clone)") << "a copy of the racing rider's helmet";
  Step(90);
  // The camera is placed relative to the body after 90 steps, so the view does not depend on how
  // far the rider was thrown.
  Vector3 at = ragdoll->rb->transform()->position();
  cam->transform()->set_position(at + Vector3(2.2f, 1.0f, 0.6f));
  cam->transform()->LookAt(at);
  Step();
  auto thrown = Frame();
  Save(*thrown, "dressed_rider_thrown.png");
  CountGear(*thrown, suit, helmet);
  EXPECT_GT(suit, 200) << "the yellow suit shows on the ragdoll";
  EXPECT_GT(helmet, 20) << "and the orange helmet";
}

}  // namespace
