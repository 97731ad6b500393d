// The distance level of detail and the speed lines.
#include "race/DistanceLOD.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "race/SpeedEffect.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class LodTest : public engine::EngineTest {
 protected:
  // A model of three levels (up to 10 m, up to 50 m, beyond) with one renderer each.
  DistanceLOD* Model(GameObject* parent = nullptr) {
    auto* go = new GameObject("Model");
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto* lod = go->AddComponent<DistanceLOD>();
    lod->Initialize({10, 50, 1000});
    for (int level = 0; level < 3; ++level) {
      auto* part = new GameObject("Level " + std::to_string(level));
      part->transform()->SetParent(go->transform(), false);
      lod->Add(level, part->AddComponent<engine::MeshRenderer>());
    }
    // Called by hand once the renderers are in place, so level 0 alone is shown before the first
    // Update.
    lod->Awake();
    return lod;
  }
  // Returns the index of the shown level, or -1 if none is. The expectation fails as soon as a
  // second enabled level turns up; looking at the first renderer is enough because Model gives
  // each level just one.
  static int Shown(const DistanceLOD* lod) {
    int shown = -1;
    for (size_t i = 0; i < lod->datas.size(); ++i)
      if (lod->datas[i].renderers[0]->enabled()) {
        EXPECT_EQ(shown, -1) << "one level at a time";
        shown = static_cast<int>(i);
      }
    return shown;
  }
};

TEST_F(LodTest, TheLevelFollowsTheAveragedDistanceFromBeginLevelOnAndTheLastBeyondEveryBound) {
  auto* camera = new GameObject("Camera");
  DistanceLOD::target = camera->transform();
  // The cases sit around the bounds: 50 still belongs to level 1 and 51 to level 2, while 5000
  // lies beyond the last bound of 1000. With beginLevel 1, a distance of 3 gives level 1 although
  // it fits level 0.
  struct Case {
    float distance;
    int beginLevel;
    int level;
  } cases[] = {{3, 0, 0}, {3, 1, 1}, {30, 0, 1}, {50, 0, 1}, {51, 0, 2}, {5000, 0, 2}, {5000, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " m from level " << c.beginLevel);
    // A new model for each case starts with an empty average, so distances from the case before
    // cannot leak in.
    DistanceLOD* lod = Model();
    EXPECT_EQ(Shown(lod), 0) << "level 0 when it wakes";
    DistanceLOD::beginLevel = c.beginLevel;
    lod->transform()->set_position({0, 0, c.distance});
    // Five updates fill the whole averaging window with the same distance.
    for (int i = 0; i < 5; ++i) lod->Update();
    EXPECT_EQ(lod->level(), c.level);
    EXPECT_EQ(Shown(lod), c.level);
    engine::DestroyImmediate(lod->gameObject());
  }
}

TEST_F(LodTest, DistancesAreMeasuredBetweenWorldPositionsAndAveragedOverFiveFrames) {
  auto* rig = new GameObject("Rig");
  // The camera stays at its parent's origin and so stands at 200 in the world; the carrier puts
  // the model at 205.
  rig->transform()->set_position({0, 0, 200});
  auto* camera = new GameObject("Camera");
  camera->transform()->SetParent(rig->transform(), false);
  DistanceLOD::target = camera->transform();
  auto* carrier = new GameObject("Carrier");
  carrier->transform()->set_position({0, 0, 205});
  DistanceLOD* lod = Model(carrier);
  lod->Update();
  EXPECT_NEAR(lod->distance(), 5, 1e-3f) << "5 m apart in the world, though both sit at 0 in their parents";
  EXPECT_EQ(lod->level(), 0);
  // The new distance is 300 - 200 = 100. Only two samples exist so far, so the average divides by
  // two, not five, and gives 52.5.
  carrier->transform()->set_position({0, 0, 300});
  lod->Update();
  EXPECT_NEAR(lod->distance(), (5 + 100) / 2.0f, 1e-3f);
  // With a target, this position would add a third sample of 5 and bring the average to about
  // 36.7. Update returns before taking a sample, so 52.5 remains.
  DistanceLOD::target = nullptr;
  carrier->transform()->set_position({0, 0, 205});
  lod->Update();
  EXPECT_NEAR(lod->distance(), 52.5f, 1e-3f) << "without a target nothing changes";
}

TEST_F(LodTest, TheSpeedLinesComeNearerFromThirtyToAHundredAndSitFixedAboveAHundredAndForty) {
  auto* go = new GameObject("Speed Lines");
  auto* emitter = new GameObject("Emitter");
  emitter->transform()->SetParent(go->transform(), false);
  emitter->transform()->set_localPosition({1, 2, 0});
  auto* lines = go->AddComponent<SpeedEffect>();
  lines->parTiclePos = emitter->transform();
  lines->minZPos = -9;  // authored values differ from the fixed places above 140
  // 65 lies halfway between 30 and 100, so both places are midway too: -6 between -9 and -3, and
  // 7.385 between 3 and 11.77. Speeds up to 30 hold the first pair and those from 100 on the
  // second.
  struct Case {
    int kph;
    float z, emitterZ;
  } cases[] = {{0, -9, 3}, {30, -9, 3}, {65, -6, 7.385f}, {100, -3, 11.77f}, {140, -3, 11.77f}, {141, -3, 11.77f}};
  for (const Case& c : cases) {
    lines->Place(c.kph);
    EXPECT_NEAR(go->transform()->localPosition().z, c.z, 1e-3f) << c.kph;
    EXPECT_NEAR(emitter->transform()->localPosition().z, c.emitterZ, 1e-3f) << c.kph;
    EXPECT_FLOAT_EQ(emitter->transform()->localPosition().x, 1) << "x and y stay";
  }
  // Moves the authored limit away from -3, so the expected -3 cannot come from it.
  lines->maxZPos = -1;
  lines->Place(150);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().z, -3) << "fixed above 140 whatever is authored";
  // The test creates no racer, so LateUpdate replaces the place set for 150 with its resting one.
  lines->LateUpdate();
  EXPECT_FLOAT_EQ(go->transform()->localPosition().z, -8) << "no player racer";
  EXPECT_EQ(emitter->transform()->localPosition(), Vector3(1, 2, -3));
}

}  // namespace
