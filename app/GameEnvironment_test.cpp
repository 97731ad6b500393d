/*
 * Checks the environment both as the booted game holds it and as loaded from small JSON files
 * written by the tests. The fixture boots the game first, so the static text methods, which look
 * up the unit through the controller, see the same settings object the tests edit. Tests on the
 * authored asset depend on its present content, such as three shader entries and three unlit
 * materials, and have to follow when that content changes.
 */
#include "app/GameEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameController.h"
#include "core/SceneObjectTool.h"
#include "core/StringBuilderTool.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace {

using Unit = GameSetting::SpeedUnit;

// Boots the game before each test and hands out the controller's own environment and settings, so
// an edit through either accessor reaches the code under test.
class GameEnvironmentTest : public engine::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::RunBeforeSceneLoadHooks();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    Step(1);
    // A fatal failure in SetUp keeps the test body from running, so the accessors below can follow
    // the controller without a null check of it.
    ASSERT_NE(GameController::Instance(), nullptr);
  }
  GameEnvironment& Environment() { return *GameController::Instance()->dataContains->gameEnvironment; }
  GameSetting& Settings() { return *GameController::Instance()->dataContains->gameSetting; }
};

TEST_F(GameEnvironmentTest, CodeDefaultsStandWhereNothingIsAuthored) {
  // The file gives nothing but its type, so the numbers below can come only from the member
  // initialisers or from the equal fallbacks in OnEnable. A default changed in one place has to be
  // changed here too.
  WriteContent("Prefab/Manager/Bare.json", R"({"data": {"type": "GameEnvironment"}})");
  UseTestContent();
  const GameEnvironment* bare = GameEnvironment::LoadAsset("Prefab/Manager/Bare");
  ASSERT_NE(bare, nullptr);
  struct Case {
    const char* name;
    float value, want;
  };
  const GameEnvironment::Motorbike& m = bare->motorbike;
  for (Case c : {Case{"gravityAcceleration", bare->gravityAcceleration, 9.81f},
                 Case{"KPH_To_msec", bare->KPH_To_msec, 3.6f}, Case{"physicsRaycastGap", bare->physicsRaycastGap, 0.001f},
                 Case{"shadowDepth", bare->shadowDepth, 10}, Case{"shadowHeight", bare->shadowHeight, 0.02f},
                 Case{"physicsRaycastGroundCheckGap", m.physicsRaycastGroundCheckGap, 0.01f},
                 Case{"xAngleOnFly", m.xAngleOnFly, 20}, Case{"xAngleOnFlyFade", m.xAngleOnFlyFade, 2},
                 Case{"moveResistance", m.moveResistance, 0.1f}, Case{"moveResistanceMinForce", m.moveResistanceMinForce, 5},
                 Case{"angleMoveResistance", m.angleMoveResistance, 0.01f},
                 Case{"torqueResistance", m.torqueResistance, 9.943182f},
                 Case{"brakeTorqueResistance", m.brakeTorqueResistance, 1.088701f},
                 Case{"translateVectorFadeTime", m.translateVectorFadeTime, 0.1f},
                 Case{"gravityToSuspensionHeightForce", m.gravityToSuspensionHeightForce, 0.05f},
                 Case{"rednerPositionFadeTime", m.rednerPositionFadeTime, 0.01f},
                 Case{"renderRotationFadeTime", m.renderRotationFadeTime, 0.01f},
                 Case{"motionFade", bare->rider.motionFade, 14}})
    EXPECT_FLOAT_EQ(c.value, c.want) << c.name;
  // An unauthored template stays an empty reference and the effect list has no entries; neither
  // has a fallback.
  EXPECT_FALSE(m.AIController);
  EXPECT_TRUE(m.effects.empty());
  EXPECT_EQ(GameEnvironment::TARGET_RESOLUTION_WIDTH, 1280);
  EXPECT_EQ(GameEnvironment::TARGET_RESOLUTION_HEIGHT, 720);
}

TEST_F(GameEnvironmentTest, AuthoredBlocksHoldTheirCurvesAndTemplates) {
  GameEnvironment& env = Environment();
  const GameEnvironment::Motorbike& m = env.motorbike;
  // The launch spin fades out over the launch; leaning starts gently at low speed.
  EXPECT_FLOAT_EQ(m.neutralRPMTurnOffFadeGraph.Evaluate(0), 1);
  EXPECT_FLOAT_EQ(m.neutralRPMTurnOffFadeGraph.Evaluate(1), 0);
  EXPECT_LT(m.beginLeanAngleRatioGraph.Evaluate(10), m.beginLeanAngleRatioGraph.Evaluate(40));
  // By speed 100 the lean is no longer held back: the ratio has reached at least 1.
  EXPECT_GE(m.beginLeanAngleRatioGraph.Evaluate(100), 1);
  EXPECT_LT(m.roadLimitCrashAudioVolumeGraph.Evaluate(2), m.roadLimitCrashAudioVolumeGraph.Evaluate(50));
  // The breath rises and falls back over its 3 s loop.
  EXPECT_GT(env.rider.breathGraph.Evaluate(0.75f), 1);
  EXPECT_LT(env.rider.breathGraph.Evaluate(2.25f), -1);
  EXPECT_NEAR(env.rider.breathGraph.Evaluate(3), env.rider.breathGraph.Evaluate(0), 1e-5f);

  // Walks pointers to the references, so the loop tests the members themselves and not copies.
  for (const engine::Ref<engine::Prefab>* t : {&m.AIController, &m.userInputControllerPath, &m.halfShadow})
    EXPECT_TRUE(*t);
  ASSERT_EQ(m.effects.size(), 2u);
  engine::GameObject* shadow = SceneObjectTool::Instantiate(m.halfShadow.get());
  ASSERT_NE(shadow, nullptr);
  // Searches the children too, so the quad need not sit on the template's root object.
  auto* quad = shadow->GetComponentInChildren<engine::MeshRenderer>();
  ASSERT_NE(quad, nullptr);
  ASSERT_TRUE(quad->sharedMaterial);
  EXPECT_LT(quad->drawnMaterial().color.a, 1) << "a see-through shadow";
  EXPECT_FALSE(quad->drawnMaterial().lit);
  EXPECT_EQ(env.noDiffuseTransparentMaterials.size(), 3u);
  // The shader swap test picks entries 0 and 2 by index and relies on this count.
  EXPECT_EQ(env.changeShaders.size(), 3u);
}

TEST_F(GameEnvironmentTest, UnitConversionsAndSuspensionShare) {
  GameEnvironment& env = Environment();
  EXPECT_FLOAT_EQ(env.KPH_to_msec(36), 10);
  EXPECT_FLOAT_EQ(GameEnvironment::fkm_to_mile(10), 6.21371f);
  EXPECT_DOUBLE_EQ(GameEnvironment::km_to_mile(1000), 621.3709712028503);
  struct Case {
    float gravity, speed, want;
  };
  // With the factor 0.05, speeds 0 and 10 give 0 and 0.5, both raised to the floor of 1, so
  // gravity passes unchanged; speed 100 gives 5, and 0.2 / 5 = 0.04.
  for (Case c : {Case{0.2f, 0, 0.2f}, Case{0.2f, 10, 0.2f}, Case{0.2f, 100, 0.04f}})
    EXPECT_FLOAT_EQ(env.GravityToMotorbikeSuspensionHeightForce(c.gravity, c.speed), c.want) << c.speed;
}

// Covers equal speeds, a target above the present speed, and no torque, which gives 0 instead of a
// division by zero. Doubling the torque from 20 to 40 halves 25 to 12.5.
TEST_F(GameEnvironmentTest, BrakingDistance) {
  struct Case {
    float now, target, brakeTorque, want;
  };
  // (100 - 40) / 20 x (60 / 3.6) x 0.5 = 25 m.
  for (Case c : {Case{100, 100, 20, 0}, Case{80, 100, 20, 0}, Case{100, 40, 20, 25}, Case{100, 40, 40, 12.5f},
                 Case{100, 40, 0, 0}})
    EXPECT_NEAR(Environment().GetBrakingDistance(c.now, c.target, c.brakeTorque), c.want, 1e-4f)
        << c.now << " to " << c.target << " with " << c.brakeTorque;
}

TEST_F(GameEnvironmentTest, SpeedAndDistanceTextsInBothUnits) {
  struct Case {
    Unit unit;
    bool distance;
    double value;
    bool withUnit;
    const char* want;
  };
  // The cases cover grouping, rounding to one decimal and dropping the decimal of whole numbers.
  // 2000 km/h is 1242.74 miles, printed "1,242.7"; 16093.44 m comes to about 9.999996 miles, which
  // has to round first and then print as "10mi" without a decimal.
  for (Case c : {Case{Unit::KPH, false, 100, true, "100KPH"}, Case{Unit::MPH, false, 100, true, "62.1MPH"},
                 Case{Unit::KPH, false, 1234.0, true, "1,234KPH"}, Case{Unit::KPH, false, 1234.56, false, "1,234.6"},
                 Case{Unit::MPH, false, 2000, false, "1,242.7"}, Case{Unit::KPH, true, 1234000, true, "1,234km"},
                 Case{Unit::MPH, true, 1000000, true, "621.4mi"}, Case{Unit::KPH, true, 500, false, "0.5"},
                 Case{Unit::MPH, true, 16093.44, true, "10mi"}}) {
    // Set on the controller's settings because the text methods are static and take no unit; they
    // look it up there on each call.
    Settings().speedUnit = c.unit;
    std::string text = c.distance ? GameEnvironment::ToLocalizeDistanceString(c.value, 1000, c.withUnit)
                                  : GameEnvironment::ToLocalizeSpeedString(c.value, c.withUnit);
    EXPECT_EQ(text, c.want) << c.value;
    // The builder is shared between calls, so holding exactly this text also shows that the
    // previous case was cleared out of it.
    EXPECT_EQ(StringBuilderTool::sb.str(), c.want) << "built in the first shared builder";
    EXPECT_EQ(GameEnvironment::localizeSpeedUnit(), c.unit == Unit::MPH ? "MPH" : "KPH");
  }
}

TEST_F(GameEnvironmentTest, SceneLightColoursTheUnlitMaterialsClamped) {
  GameEnvironment& env = Environment();
  // The name has to match the one SetLightOfScene searches for, letter case included.
  auto* go = new engine::GameObject("Directional light");
  auto* light = go->AddComponent<engine::Light>();
  struct Case {
    engine::Color color;
    float intensity;
    engine::Color want;
  };
  // Full white at 1.5 is cut back to 1. In the second case 0.4 x 1.5 = 0.6 and 0.2 x 1.5 = 0.3,
  // blue is clamped, and the light's alpha of 0.5 is ignored. Intensity 0 gives black that is
  // still opaque.
  for (Case c : {Case{{1, 1, 1, 1}, 1.5f, {1, 1, 1, 1}}, Case{{0.4f, 0.2f, 1, 0.5f}, 1.5f, {0.6f, 0.3f, 1, 1}},
                 Case{{0.5f, 0.5f, 0.5f, 1}, 0, {0, 0, 0, 1}}}) {
    light->color = c.color;
    light->intensity = c.intensity;
    EXPECT_EQ(env.SetLightOfScene(), light);
    for (auto& material : env.noDiffuseTransparentMaterials) {
      ASSERT_TRUE(material);
      EXPECT_NEAR(material->color.r, c.want.r, 1e-6f) << material->name();
      EXPECT_NEAR(material->color.g, c.want.g, 1e-6f) << material->name();
      EXPECT_NEAR(material->color.b, c.want.b, 1e-6f) << material->name();
      EXPECT_EQ(material->color.a, 1) << material->name();
    }
  }
  // Removed at once, so that the search on the next line can no longer find it.
  engine::DestroyImmediate(go);
  EXPECT_EQ(env.SetLightOfScene(), nullptr) << "the first scene's \"Directional Light\" is another name";
}

TEST_F(GameEnvironmentTest, ShaderSwapListSwapsOnlyTheEntriesInUse) {
  GameEnvironment& env = Environment();
  ASSERT_EQ(env.changeShaders.size(), 3u);
  // Records the present shaders first; the checks after both swaps compare against these records.
  env.NowShadersToDefaultShaders();
  for (auto& entry : env.changeShaders) {
    EXPECT_EQ(entry.name, entry.targetMaterial->name());
    EXPECT_EQ(entry.defaultShader, entry.targetMaterial->shader());
  }
  // These references point into the vector and hold only because nothing below adds or removes
  // entries.
  GameEnvironment::ChangeShader& skipped = env.changeShaders[0];
  GameEnvironment::ChangeShader& swapped = env.changeShaders[2];
  skipped.use = false;
  // The skipped entry gets a build shader as well, so `use` alone is what keeps its material
  // unchanged.
  skipped.buildShader = swapped.buildShader = "Standard";
  env.ChangeBuildShaders();
  EXPECT_EQ(swapped.targetMaterial->shader(), "Standard");
  // The material's lit flag follows its shader, and turns back with the default shader below.
  EXPECT_TRUE(swapped.targetMaterial->lit);
  EXPECT_EQ(skipped.targetMaterial->shader(), skipped.defaultShader);
  env.ChangeDefaultShaders();
  EXPECT_EQ(swapped.targetMaterial->shader(), swapped.defaultShader);
  EXPECT_FALSE(swapped.targetMaterial->lit);
}

TEST_F(GameEnvironmentTest, SortsByNameAsAReaderWould) {
  GameEnvironment& env = Environment();
  // The entries made here have no material, which suffices because this sort looks only at the
  // stored name.
  env.changeShaders.clear();
  // "Crowd" stands before "crowd" on purpose: a sort that merely ignored case would keep that
  // order, while the expected one puts the lower-case name first. "tree" precedes "TreeLine" as
  // the shorter of two names that otherwise agree.
  for (const char* name : {"tree", "Crowd", "Barrier", "crowd", "TreeLine"}) {
    GameEnvironment::ChangeShader entry;
    entry.name = name;
    env.changeShaders.push_back(entry);
  }
  env.SortChangeShaders();
  std::string order;
  for (auto& entry : env.changeShaders) order += entry.name + " ";
  EXPECT_EQ(order, "Barrier crowd Crowd tree TreeLine ");

  // Reversed first, so a list authored in order cannot pass without being sorted.
  std::reverse(env.noDiffuseTransparentMaterials.begin(), env.noDiffuseTransparentMaterials.end());
  env.SortNoDiffuseTransparentMaterials();
  order.clear();
  for (auto& material : env.noDiffuseTransparentMaterials) order += material->name() + " ";
  EXPECT_EQ(order, "CrowdCard FarHills TreeCard ");
}

}  // namespace

// An environment edited into numbers the ride cannot take (a divisor of 0, a
// value that is not a number, a gravity of a planet) is mended as it loads,
// each refusal logged with the file and member.
TEST_F(GameEnvironmentTest, AuthoredNumbersOutsideTheirRangeAreRefusedWithTheFileAndMember) {
  // Each number but physicsRaycastGap lies outside its range; that one is the control that has to
  // survive. 1e30 still fits a float, so it is the range that turns it down.
  WriteContent("Prefab/Manager/Broken.json", R"({"data": {"type": "GameEnvironment",
    "gravityAcceleration": 1e9, "KPH_To_msec": 0, "shadowDepth": -1, "physicsRaycastGap": 0.002,
    "motorbike": {"translateVectorFadeTime": 0, "torqueResistance": -5, "xAngleOnFly": 400},
    "rider": {"motionFade": 1e30}}})");
  UseTestContent();
  const GameEnvironment* env = GameEnvironment::LoadAsset("Prefab/Manager/Broken");
  ASSERT_NE(env, nullptr);
  struct Case {
    const char* member;
    float value, want;
  };
  // A refused number becomes the default, not the nearest bound: xAngleOnFly of 400 ends as 20 and
  // not 90.
  for (Case c : {Case{"gravityAcceleration", env->gravityAcceleration, 9.81f},
                 Case{"KPH_To_msec", env->KPH_To_msec, 3.6f}, Case{"shadowDepth", env->shadowDepth, 10},
                 Case{"motorbike.translateVectorFadeTime", env->motorbike.translateVectorFadeTime, 0.1f},
                 Case{"motorbike.torqueResistance", env->motorbike.torqueResistance, 9.943182f},
                 Case{"motorbike.xAngleOnFly", env->motorbike.xAngleOnFly, 20},
                 Case{"rider.motionFade", env->rider.motionFade, 14}}) {
    EXPECT_FLOAT_EQ(c.value, c.want) << c.member;
    // The space after the member ends the name, so a longer member starting the same way cannot
    // satisfy the check.
    EXPECT_TRUE(HasLog(engine::LogType::Error, std::string("Broken.json: ") + c.member + " "))
        << c.member << " is logged with the file";
  }
  EXPECT_FLOAT_EQ(env->physicsRaycastGap, 0.002f) << "a number in range is kept";
  EXPECT_FALSE(HasLog(engine::LogType::Error, "physicsRaycastGap"));
  // With the divisor 0 replaced by 3.6 this is about 27.8.
  EXPECT_GT(env->KPH_to_msec(100), 0);
}
