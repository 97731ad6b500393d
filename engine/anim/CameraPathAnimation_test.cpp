/*
 * Checks path playback by stepping the engine and comparing the camera's pose with hand-computed
 * points. The fixture builds a three-point, two-second path and a separate camera that it moves;
 * one test flies a placed copy to its end, the other covers stopping and looping on the original.
 */
#include "engine/anim/CameraPathAnimation.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class CameraPathTest : public EngineTest {
 protected:
  CameraPathAnimation* path = nullptr;
  Camera* camera = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    path = (new GameObject("Path"))->AddComponent<CameraPathAnimation>();
    path->points = {{0, {0, 1, -4}, {0, 0, 0}, 50}, {1, {4, 1, 0}, {0, -90, 0}, 70}, {2, {0, 1, 4}, {0, 180, 0}, 70}};
    camera = (new GameObject("Camera"))->AddComponent<Camera>();
    path->animationObject = camera->transform();
  }
};

TEST_F(CameraPathTest, APlacedCopyFliesTheCameraThroughItsPointsAroundItsPoseAndStopsAtTheEnd) {
  // The camera lies outside the copied object, so the copy's reference still leads to the same
  // camera.
  GameObject* copy = Instantiate(path->gameObject());
  auto* fly = copy->GetComponent<CameraPathAnimation>();
  copy->transform()->set_position({100, 0, 50});
  // This turn maps (x, y, z) to (z, y, -x), so the middle point (4, 1, 0) ends at (0, 1, -4) +
  // (100, 0, 50) = (100, 1, 46).
  copy->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  fly->Play();
  EXPECT_TRUE(fly->isPlaying());
  // The first point, turned and moved with the copy: (0, 1, -4) becomes (-4, 1, 0) + (100, 0, 50).
  EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), {96, 1, 50}), 0, 1e-3f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
  // Sixty steps make about one second, the time of the middle point.
  Step(60);
  EXPECT_NEAR(fly->time(), 1, 0.02f);
  EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), {100, 1, 46}), 0, 0.1f) << "through the middle point";
  EXPECT_NEAR(camera->fieldOfView, 70, 0.5f);
  // Now 2.5 s in total, past the end at 2 s, so the clamped last point can be checked tightly.
  Step(90);
  EXPECT_FALSE(fly->isPlaying()) << "stopped at its last point";
  EXPECT_NEAR(Vector3::Distance(camera->transform()->position(), {104, 1, 50}), 0, 1e-3f);
  // A stopped path leaves the camera to others.
  camera->transform()->set_position({0, 0, 0});
  Step(5);
  EXPECT_EQ(camera->transform()->position(), Vector3(0, 0, 0));
  EXPECT_FALSE(path->isPlaying()) << "the original is untouched";
}

TEST_F(CameraPathTest, StopLeavesTheCameraWhereItIsAndALoopWrapsAround) {
  path->Play();
  Step(30);
  path->Stop();
  Vector3 at = camera->transform()->position();
  Step(30);
  EXPECT_EQ(camera->transform()->position(), at);
  path->loop = true;
  path->Play();
  Step(150);  // 2.5 s of a 2 s path
  EXPECT_TRUE(path->isPlaying());
  EXPECT_NEAR(path->time(), 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine
