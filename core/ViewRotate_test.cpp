#include "core/ViewRotate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector3;

class ViewRotateTest : public engine::EngineTest {
 protected:
  static void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
  }
};

TEST_F(ViewRotateTest, TurnsAboutAPointAtAngleDegreesPerSecond) {
  auto* pivot = new engine::GameObject("Pivot");
  pivot->transform()->set_localPosition({1, 0, 0});
  auto* go = new engine::GameObject("Cam");
  go->transform()->set_position({2, 0, 0});
  auto* vr = go->AddComponent<ViewRotate>();
  vr->rotateAround = true;
  vr->rotateAroundTarget = pivot->transform();
  vr->angle = 180;
  Step(1, 0.0);  // Start takes the pivot's position
  Step(1, 0.25);  // 45 degrees about +y through (1, 0, 0)
  float s = std::sqrt(0.5f);
  ExpectNear(go->transform()->position(), {1 + s, 0, -s});
  ExpectNear(go->transform()->eulerAngles(), {0, 45, 0});
}

TEST_F(ViewRotateTest, TurnsInPlaceInOwnOrWorldAxes) {
  struct Case {
    bool world;
    Vector3 expected;
  };
  const Case cases[] = {{false, {0, 0, 0}}, {true, {0, 0, 0}}};
  for (const Case& c : cases) {
    auto* go = new engine::GameObject("Spin");
    go->transform()->set_eulerAngles({0, 0, 90});  // tilted, so own and world y differ
    auto* vr = go->AddComponent<ViewRotate>();
    vr->worldRotation = c.world;
    vr->angle = 30;
    Step(1, 1.0 / 3.0);  // 10 degrees about y
    Vector3 up = go->transform()->up();
    if (c.world) {
      // About world y: the tilted up axis swings around y, staying in the x-z plane.
      EXPECT_NEAR(up.y, 0, 1e-3f);
      EXPECT_NEAR(std::atan2(-up.z, -up.x) * engine::Mathf::Rad2Deg, -10, 0.1f);
    } else {
      // About its own y: its up axis does not move.
      ExpectNear(up, {-1, 0, 0});
    }
    engine::DestroyImmediate(go);
  }
}

}  // namespace
