/*
 * Casts against a real ground box to check where a ray starts, how far it reaches, which layers it
 * sees and when it is not cast at all. A test places the ground, calls Step, then Calculate before
 * Raycast, because the cast uses the direction and distance Calculate left behind.
 */
#include "core/Vector3Raycast.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

constexpr int kGround = 11;

class Vector3RaycastCastTest : public EngineTest {
 protected:
  // A wide ground box on layer 11 whose top is at the given height.
  BoxCollider* Ground(float top) {
    auto* go = new GameObject("Ground");
    go->set_layer(kGround);
    // The box is 1 high and placed by its centre, so the centre goes half a unit below the wanted
    // top.
    go->transform()->set_position({0, top - 0.5f, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {20, 1, 20};
    return box;
  }
  // The probe from (0, 1, 0) to (0, -1, 0) with 0.5 added: 2.5 long, pointing down.
  Vector3Raycast Probe() {
    Vector3Raycast ray;
    ray.before = {0, 1, 0};
    ray.now = {0, -1, 0};
    ray.Calculate(0.5f);
    return ray;
  }
};

TEST_F(Vector3RaycastCastTest, CastsFromBeforeAlongDirectionUpToDistance) {
  BoxCollider* ground = Ground(-1.2f);
  Step();
  Vector3Raycast ray = Probe();
  ASSERT_EQ(ray.direction, Vector3(0, -1, 0));
  ASSERT_FLOAT_EQ(ray.distance, 2.5f);
  EXPECT_TRUE(ray.Raycast(1 << kGround));
  EXPECT_TRUE(ray.hited);
  // From y = 1 down to -1.2 is 2.2, within the 2.5 reach.
  EXPECT_NEAR(ray.hit.distance, 2.2f, 1e-3f);
  EXPECT_NEAR(ray.hit.point.y, -1.2f, 1e-3f);
  EXPECT_EQ(ray.hit.collider.get(), ground);

  // Every layer except 11. The miss must also clear the hit left by the cast above.
  EXPECT_FALSE(ray.Raycast(~(1 << kGround))) << "layer masked out";
  EXPECT_FALSE(ray.hited);
  EXPECT_EQ(ray.hit.collider.get(), nullptr);
}

TEST_F(Vector3RaycastCastTest, OffsetLengthensOneCastOnly) {
  Ground(-1.6f);  // 2.6 below the start: beyond the probe's 2.5
  Step();
  Vector3Raycast ray = Probe();
  EXPECT_FALSE(ray.Raycast(1 << kGround));
  // 2.5 + 0.2 reaches 2.7, past the ground at 2.6, while the stored distance stays 2.5.
  EXPECT_TRUE(ray.Raycast(0.2f, 1 << kGround));
  EXPECT_NEAR(ray.hit.distance, 2.6f, 1e-3f);
  EXPECT_FLOAT_EQ(ray.distance, 2.5f);
  EXPECT_FALSE(ray.Raycast(-0.2f, 1 << kGround));
}

TEST_F(Vector3RaycastCastTest, RayOfNoLengthIsNotCast) {
  Ground(0);
  Step();
  Vector3Raycast ray;
  ray.before = ray.now = {0, 0.5f, 0};
  // The distance is 1 and the ground only 0.5 below, so the zero direction alone stops the cast.
  ray.Calculate(1);  // a length, but no direction
  EXPECT_FALSE(ray.Raycast(1 << kGround));
  EXPECT_FALSE(ray.hited);

  ray.now = {0, -0.5f, 0};
  ray.Calculate(0);
  ASSERT_TRUE(ray.Raycast(1 << kGround));
  // The ray is 1 long, so -1 leaves 0, which is not cast; the success just before must not linger
  // in hited.
  EXPECT_FALSE(ray.Raycast(-1.0f, 1 << kGround)) << "an offset that leaves no length";
  EXPECT_FALSE(ray.hited);

  // Hits once more so that Reset has a hit to keep.
  ASSERT_TRUE(ray.Raycast(1 << kGround));
  ray.Reset();
  EXPECT_FALSE(ray.hited);
  EXPECT_NE(ray.hit.collider.get(), nullptr) << "reset keeps the last hit";
}

}  // namespace
