/*
 * Casts rays at colliders through the public Physics calls and compares the hit record with
 * positions worked out by hand. A test builds live objects with the fixture's helpers, usually
 * runs a step, then casts. Several tests change a transform, field, mesh or enabled state and cast
 * again with no step between, so they rely on the query itself bringing the physics world up to
 * date. The fixture's one hit record is reused, so it tells of the last cast that was given it.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/World.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Metres for points and distances, and the same number for each component of a unit normal.
constexpr float kTolerance = 1e-3f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class PhysicsTest : public EngineTest {
 protected:
  // The object gets its place and layer before the collider is added, so the collider starts out
  // where it belongs. Nothing here deletes the object; tests that want it gone ask World.
  template <class T>
  T* Make(const char* name, const Vector3& position, int layer = 0) {
    auto* go = new GameObject(name);
    go->transform()->set_position(position);
    go->set_layer(layer);
    return go->AddComponent<T>();
  }
  BoxCollider* Box(const Vector3& position, const Vector3& size, int layer = 0) {
    auto* box = Make<BoxCollider>("Box", position, layer);
    // Written after the collider was added, so the shape has to follow a field that changes later.
    box->size = size;
    return box;
  }
  // A ray straight down from (x, 10, z), 20 long.
  bool Down(float x, float z, RaycastHit& hit, int32_t mask = Physics::AllLayers,
            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    // Starting at y = 10 makes the distance 10 minus the height of the surface: a top at 5 reads
    // as 5.
    return Physics::Raycast({x, 10, z}, Vector3::down(), hit, 20, mask, triggers);
  }
  RaycastHit hit;
};

TEST_F(PhysicsTest, RayHitsBoxOnIncludedLayerOnly) {
  BoxCollider* box = Box({0, 0, 0}, {2, 2, 2}, 11);
  Step();
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -5, 0}, hit, 20, 1 << 11));  // direction need not be unit
  ExpectNear(hit.point, {0, 1, 0});
  ExpectNear(hit.normal, {0, 1, 0});
  // The distance is in metres, not in multiples of the direction: from 10 down to the top face at
  // 1 is 9, where the direction of length 5 would give 1.8.
  EXPECT_NEAR(hit.distance, 9, kTolerance);
  EXPECT_EQ(hit.collider.get(), box);
  EXPECT_EQ(hit.transform.get(), box->transform());

  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 20, ~(1 << 11)));
  EXPECT_EQ(hit.collider.get(), nullptr) << "a miss empties the hit";
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), 8.9f, 1 << 11)) << "too short";
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::up(), 20, 1 << 11)) << "pointing away";
  // The layer changes on a live collider, and the next query must see it without a step.
  box->gameObject()->set_layer(2);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), 20)) << "the default mask leaves out layer 2";
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), 20, Physics::AllLayers));
}

TEST_F(PhysicsTest, NearestOfSeveralShapesWins) {
  Box({0, 0, 0}, {2, 2, 2});
  auto* sphere = Make<SphereCollider>("Ball", {0, 4, 0});
  sphere->radius = 1;
  auto* capsule = Make<CapsuleCollider>("Pill", {5, 0, 0});
  capsule->radius = 0.5f;
  // The height includes the round ends, so half of it reaches y = 2. Were the ends added on top,
  // it would be 2.5.
  capsule->height = 4;  // y axis: top at 2
  Step();
  ASSERT_TRUE(Down(0, 0, hit));
  EXPECT_EQ(hit.collider.get(), sphere);
  // The ball's top is at 4 + 1 = 5, so it is met before the box top at 1, which would be 9 away.
  EXPECT_NEAR(hit.distance, 5, kTolerance);
  ASSERT_TRUE(Down(5, 0, hit));
  EXPECT_EQ(hit.collider.get(), capsule);
  EXPECT_NEAR(hit.point.y, 2, kTolerance);
  ASSERT_TRUE(Physics::Raycast({0, 4, -10}, Vector3::forward(), hit, 20));
  ExpectNear(hit.normal, {0, 0, -1});
  ExpectNear(hit.point, {0, 4, -1});
}

TEST_F(PhysicsTest, RayStartingInsideASolidShapeDoesNotSeeIt) {
  Box({0, 0, 0}, {2, 2, 2});
  Step();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::up(), hit, 20));
  // The same box is hit from outside, so the miss above comes from the starting point and not from
  // a missing collider.
  EXPECT_TRUE(Physics::Raycast({0, 3, 0}, Vector3::down(), hit, 20));
}

TEST_F(PhysicsTest, RayStartingOnOrJustBeforeAFaceSeesIt) {
  // A finish line: a thin trigger box, turned so its faces are not on an axis.
  BoxCollider* line = Box({0, 0, 0}, {8, 4, 0.02f}, 20);
  line->isTrigger = true;
  line->transform()->set_rotation(Quaternion::Euler(0, 30, 0));
  Step();
  Vector3 forward = line->transform()->forward();
  for (float gap : {0.0f, 0.0005f, 0.003f, 0.008f, 0.02f, 0.05f}) {
    // Half the thickness is 0.01, so the ray starts `gap` before the near face and the gap is also
    // the expected distance. With gap 0 it starts on the face itself.
    Vector3 start = forward * -(0.01f + gap);
    ASSERT_TRUE(Physics::Raycast(start, forward, hit, 1, 1 << 20, QueryTriggerInteraction::Collide)) << gap;
    // Tighter than kTolerance, which is wider than the smallest gap of 0.0005 and could not tell
    // it from 0.
    EXPECT_NEAR(hit.distance, gap, 2e-4f) << gap;
    ExpectNear(hit.normal, -forward);
  }
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), forward, hit, 1, 1 << 20, QueryTriggerInteraction::Collide))
      << "a ray from the middle of the line starts inside it";
}

TEST_F(PhysicsTest, ThinLineCrossedInStepsIsSeenExactlyOnceEachTime) {
  // A probe moves in steps and casts each step's stretch: the line is
  // counted when a stretch reaches it short of the stretch's end. Every crossing counts once,
  // whatever the speed, the step and where the steps fall.
  BoxCollider* line = Box({0, 0, 0}, {8, 4, 0.02f}, 20);
  line->isTrigger = true;
  Step();
  // A fixed seed gives the same crossings on each run, so a failure can be repeated.
  Random::InitState(2024);
  int wrong = 0;
  for (int crossing = 0; crossing < 5000; ++crossing) {
    float speed = Random::Range(2.0f, 100.0f);  // m/s
    // A stretch is between about 0.008 m (2 m/s for 1/240 s), less than the line's thickness, and
    // 5 m (100 m/s for 1/20 s), more than the whole approach.
    float dt = Random::Range(1.0f / 240, 1.0f / 20);
    // The path stays inside the line's 8 by 4 face, so each crossing ought to be seen.
    Vector3 p{Random::Range(-3.0f, 3.0f), Random::Range(-1.5f, 1.5f), -Random::Range(1.0f, 3.0f)};
    int seen = 0;
    while (p.z < 1) {
      Vector3 next{p.x, p.y, p.z + speed * dt};
      // Taken from the two positions rather than from speed * dt, so that it matches the rounded
      // point where the next stretch starts.
      float length = next.z - p.z;
      // A face within the touch distance of the end is left to the next stretch, which starts on
      // or just before it and still sees it. Without this margin both stretches could count the
      // same crossing.
      if (Physics::Raycast(p, Vector3::forward(), hit, length, 1 << 20, QueryTriggerInteraction::Collide) &&
          hit.distance < length - Physics::kTouchDistance)
        ++seen;
      p = next;
    }
    if (seen != 1) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsTransform) {
  auto* parent = new GameObject("Parent");
  BoxCollider* box = Box({0, 0, 0}, {1, 1, 1});
  // Lifts the one-metre box by half its size, so it spans y from 0 to 1.
  box->center = {0, 0.5f, 0};
  box->transform()->SetParent(parent->transform());
  Step();
  ASSERT_TRUE(Down(0, 0, hit));
  EXPECT_NEAR(hit.point.y, 1, kTolerance);

  parent->transform()->set_position({3, 0, 0});  // moved between two queries of one frame
  EXPECT_FALSE(Down(0, 0, hit));
  ASSERT_TRUE(Down(3, 0, hit));
  EXPECT_NEAR(hit.point.y, 1, kTolerance);

  parent->transform()->set_localScale({2, 2, 2});  // scales the size and the centre
  Step();
  ASSERT_TRUE(Down(3, 0, hit));
  EXPECT_NEAR(hit.point.y, 2, kTolerance);
  // The doubled box reaches x = 4; at its old size it ended at 3.5.
  EXPECT_TRUE(Down(3.9f, 0, hit));

  parent->transform()->set_eulerAngles({0, 0, 90});  // the centre now lies towards -x
  ASSERT_TRUE(Physics::Raycast({-10, 0.5f, 0}, Vector3::right(), hit, 20));
  // Local +y now points to -x, so the centre's offset of 0.5 x 2 puts the middle at x = 2, and the
  // half size of 1 puts the near face at 1.
  EXPECT_NEAR(hit.point.x, 3 - 2, kTolerance);
  ExpectNear(hit.normal, {-1, 0, 0});

  box->size = {1, 3, 1};  // a changed field rebuilds the shape
  ASSERT_TRUE(Physics::Raycast({-10, 0.5f, 0}, Vector3::right(), hit, 20));
  // The middle stays at x = 2, and the local height of 3 x 2 = 6 lies along x, so the near face is
  // at 2 - 3 = -1.
  EXPECT_NEAR(hit.point.x, 3 - 1 - 3, kTolerance);
  Bounds b = box->bounds();
  // Bounds follow the world axes, so the turned box shows its height as the x size.
  EXPECT_NEAR(b.size().x, 6, kTolerance);
  EXPECT_NEAR(b.center.x, 2, kTolerance);
}

TEST_F(PhysicsTest, TriggersFollowTheGlobalSwitchUnlessTheQueryChooses) {
  // The trigger hangs above the floor box, so a ray that sees it stops there, and a hit on the
  // floor means the trigger was skipped.
  BoxCollider* trigger = Box({0, 2, 0}, {1, 1, 1});
  trigger->isTrigger = true;
  BoxCollider* floor = Box({0, 0, 0}, {1, 1, 1});
  Step();
  struct Case {
    bool global;
    QueryTriggerInteraction query;
    BoxCollider* expected;
  } cases[] = {
      {true, QueryTriggerInteraction::UseGlobal, trigger}, {false, QueryTriggerInteraction::UseGlobal, floor},
      {false, QueryTriggerInteraction::Collide, trigger},  {true, QueryTriggerInteraction::Ignore, floor},
  };
  for (const Case& c : cases) {
    // The switch is static and outlives the test body; an engine reset sets it back to true.
    Physics::queriesHitTriggers = c.global;
    ASSERT_TRUE(Down(0, 0, hit, Physics::AllLayers, c.query));
    EXPECT_EQ(hit.collider.get(), c.expected) << c.global << " " << static_cast<int>(c.query);
  }
}

TEST_F(PhysicsTest, MeshColliderIsHitOnItsFrontFaces) {
  auto mesh = std::make_shared<Mesh>();
  mesh->set_vertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
  mesh->set_triangles({0, 1, 2, 0, 2, 3});  // clockwise seen from above: faces up
  auto* ground = Make<MeshCollider>("Ground", {0, 0.5f, 0}, 12);
  ground->sharedMesh = mesh;
  Step();
  ASSERT_TRUE(Physics::Raycast({1, 4, 2}, Vector3::down(), hit, 10, 1 << 12));
  // The object's height of 0.5 is added to the vertices at 0, so a ray from 4 travels 3.5.
  ExpectNear(hit.point, {1, 0.5f, 2});
  ExpectNear(hit.normal, {0, 1, 0});
  EXPECT_NEAR(hit.distance, 3.5f, kTolerance);
  EXPECT_EQ(hit.collider.get(), ground);
  EXPECT_FALSE(Physics::Raycast({1, -4, 2}, Vector3::up(), hit, 10, 1 << 12)) << "back face";
  EXPECT_FALSE(Physics::Raycast({6, 4, 2}, Vector3::down(), hit, 10, 1 << 12)) << "beside the quad";

  // A changed mesh is picked up, and a ray of no stated length still reaches it.
  mesh->set_vertices({{-5, 2, -5}, {-5, 2, 5}, {5, 2, 5}, {5, 2, -5}});
  ASSERT_TRUE(Physics::Raycast({1, 3000, 2}, Vector3::down(), hit, Physics::kMaxRayDistance, 1 << 12));
  // The vertices at 2 plus the object's 0.5. The tolerance is wider because the hit lies almost
  // 3000 m along the ray, where float error is larger.
  EXPECT_NEAR(hit.point.y, 2.5f, 0.01f);

  mesh->set_vertices({});  // no triangles left: nothing to hit, no crash
  EXPECT_FALSE(Physics::Raycast({1, 4, 2}, Vector3::down(), hit, 10, 1 << 12));
}

TEST_F(PhysicsTest, MeshColliderAuthoredInATemplateUsesItsMeshFilter) {
  UseTestContent();
  // The MeshCollider names no mesh of its own, so the hit below shows that it took the plane from
  // the MeshFilter beside it.
  WriteContent("Prefab/Ground.json", R"({"template": {
    "name": "Ground", "position": [0, -1, 0], "layer": 13,
    "components": [{"type": "MeshFilter", "primitive": "Plane"},
                   {"type": "MeshCollider", "isTrigger": false},
                   {"type": "SphereCollider", "center": [0, 3, 0], "radius": 0.5, "isTrigger": true}]}})");
  GameObject* ground = Instantiate(Resources::Load("Prefab/Ground"));
  ASSERT_NE(ground, nullptr);
  Step();
  EXPECT_FALSE(HasLog(LogType::Error, "Ground"));
  // At (2, 2) the ray passes clear of the sphere of radius 0.5 and reaches the plane.
  ASSERT_TRUE(Down(2, 2, hit, 1 << 13));
  EXPECT_EQ(hit.collider.get(), ground->GetComponent<MeshCollider>());
  EXPECT_NEAR(hit.point.y, -1, kTolerance);
  ASSERT_TRUE(Down(0, 0, hit, 1 << 13));
  EXPECT_EQ(hit.collider.get(), ground->GetComponent<SphereCollider>());
  // The sphere's centre is at -1 + 3 = 2 and its top at 2.5. It is a trigger, seen here because
  // the global switch is on.
  EXPECT_NEAR(hit.point.y, 2.5f, kTolerance);
}

TEST_F(PhysicsTest, DisabledInactiveAndDestroyedCollidersAreNotHit) {
  BoxCollider* box = Box({0, 0, 0}, {1, 1, 1});
  Step();
  ASSERT_TRUE(Down(0, 0, hit));

  box->set_enabled(false);
  EXPECT_FALSE(Down(0, 0, hit));
  box->set_enabled(true);
  EXPECT_TRUE(Down(0, 0, hit));

  box->gameObject()->SetActive(false);
  EXPECT_FALSE(Down(0, 0, hit));
  box->gameObject()->SetActive(true);
  EXPECT_TRUE(Down(0, 0, hit));

  World::Get().Destroy(box);  // at the end of the frame
  Step();
  EXPECT_FALSE(Down(0, 0, hit));
  // The collider has left the world's list and is not merely passed over by the ray.
  EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0u);

  // The hit record of a collider destroyed later reads as none.
  BoxCollider* other = Box({0, 0, 0}, {1, 1, 1});
  ASSERT_TRUE(Down(0, 0, hit));
  World::Get().DestroyImmediate(other->gameObject());
  // The record still holds the hit on the destroyed collider, and its references read as null
  // instead of dangling. This is read before the next cast, since a miss would empty the record
  // anyway.
  EXPECT_EQ(hit.collider.get(), nullptr);
  EXPECT_EQ(hit.transform.get(), nullptr);
  EXPECT_FALSE(Down(0, 0, hit));
}

TEST_F(PhysicsTest, RaysWithoutLengthOrDirectionHitNothing) {
  Box({0, 0, 0}, {1, 1, 1});
  Step();
  // NaN compares false with everything, so a plain test for a length of zero or less would let it
  // through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Vector3 origin, direction;
    float length;
  } cases[] = {
      {{0, 5, 0}, Vector3::zero(), 10}, {{0, 5, 0}, Vector3::down(), 0},   {{0, 5, 0}, Vector3::down(), -3},
      {{0, 5, 0}, Vector3::down(), nan}, {{0, 5, 0}, {0, nan, 0}, 10},      {{nan, 5, 0}, Vector3::down(), 10},
  };
  for (const Case& c : cases) EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, hit, c.length));
}

TEST_F(PhysicsTest, EngineResetEmptiesTheWorldAndRestoresTheSwitch) {
  Box({0, 0, 0}, {1, 1, 1});
  // Moved off its default so that the reset has something to restore.
  Physics::queriesHitTriggers = false;
  Step();
  ResetEngine();
  EXPECT_TRUE(Physics::queriesHitTriggers);
  EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0u);
  EXPECT_FALSE(Down(0, 0, hit));
}

}  // namespace
