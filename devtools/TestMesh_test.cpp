// The small test components: the road-mesh probe, the physics switch and the
// looping picture.
#include "devtools/TestMesh.h"

#include <gtest/gtest.h>

#include "devtools/TestVok.h"
#include "devtools/TestXoa.h"
#include "devtools/BillboardCapture.h"
#include "devtools/HelmetCaptruePreshot.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineTest.h"

namespace {

// Adds nothing to the engine fixture, whose Step runs the frames and whose HasLog searches what
// was logged.
class TestComponentsTest : public engine::EngineTest {};

TEST_F(TestComponentsTest, TheMeshProbeWarnsWithoutAMeshAndLogsTheForwardOfTheFirstNormal) {
  auto* go = new engine::GameObject("Probe");
  go->AddComponent<TestMesh>();
  Step();
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "No MeshCollider component found."));

  auto* road = new engine::GameObject("Road");
  auto* collider = road->AddComponent<engine::MeshCollider>();
  collider->sharedMesh = nullptr;
  // The collider is assigned before the Step because the probe reads it in Start.
  road->AddComponent<TestMesh>()->roadCollider = collider;
  Step();
  EXPECT_TRUE(HasLog(engine::LogType::Warning, "Road mesh data is null."));

  auto mesh = std::make_shared<engine::Mesh>();
  mesh->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  // The triangle lies flat, so its true normal would run along up and give no forward. The normals
  // set here point along x instead: (1, 0, 0) x (0, 1, 0) = (0, 0, 1), the direction expected in
  // the log.
  mesh->set_normals(std::vector<engine::Vector3>{{1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
  auto* road2 = new engine::GameObject("Road 2");
  auto* collider2 = road2->AddComponent<engine::MeshCollider>();
  collider2->sharedMesh = mesh;
  road2->AddComponent<TestMesh>()->roadCollider = collider2;
  Step();
  EXPECT_TRUE(HasLog(engine::LogType::Log, "Forward Direction: (0.00, 0.00, 1.00)"));
  EXPECT_EQ(TestMesh::Forward({0, 1, 0}), (engine::Vector3{0, 0, 0})) << "a normal along up has no forward";
}

TEST_F(TestComponentsTest, ThePhysicsSwitchFreezesBodiesAndTurnsCollidersOff) {
  auto* a = new engine::GameObject("A");
  auto* body = a->AddComponent<engine::Rigidbody>();
  auto* box = a->AddComponent<engine::BoxCollider>();
  auto* hidden = new engine::GameObject("B");
  auto* hiddenBox = hidden->AddComponent<engine::BoxCollider>();
  // Turned inactive before the switch is used, so its box is reached only if the search includes
  // inactive objects.
  hidden->SetActive(false);
  auto* sw = (new engine::GameObject("Switch"))->AddComponent<TestXoa>();
  Step();
  sw->DisableAllPhysics();
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(hiddenBox->enabled());
}

TEST_F(TestComponentsTest, ThePictureMovesToItsPointAndBackAndCanBePaused) {
  auto* go = new engine::GameObject("Picture");
  auto* rt = go->AddComponent<engine::RectTransform>();
  auto* vok = go->AddComponent<TestVok>();
  // These fields are set before the first Step, since Start builds the tween from them and later
  // changes would not reach it.
  vok->imageTransform = rt;
  vok->pointB = {10, 0, 0};
  vok->duration = 1;
  // The counts take 60 steps for one second: with a duration of 1 the picture moves 10 / 60, about
  // 0.17, a step. The tolerance of 0.5 therefore allows for about three steps of drift.
  Step(31);  // half way
  EXPECT_NEAR(go->transform()->position().x, 5, 0.5);
  Step(30);
  EXPECT_NEAR(go->transform()->position().x, 10, 0.5);
  Step(30);
  EXPECT_NEAR(go->transform()->position().x, 5, 0.5) << "the second loop runs back";
  vok->StopMovement();
  float x = go->transform()->position().x;
  Step(20);
  EXPECT_FLOAT_EQ(go->transform()->position().x, x);
  // The tween's address follows this text and differs between runs, so the expectation stops
  // before it. The word Tween still proves that a live tween was paused, because without one the
  // line ends at the equals signs.
  EXPECT_TRUE(HasLog(engine::LogType::Log, "========== moveTween ====== Tween"));
  vok->ContinueMovement();
  Step(5);
  EXPECT_NE(go->transform()->position().x, x);
}

TEST(EditorToolComponentsTest, EachKeepsItsAuthoredFieldsAndDefaults) {
  struct Case {
    const char* type;
    // Compared as a whole and in order, so adding, renaming or reordering a declared field in one
    // of these types fails the test until its row is changed too.
    std::vector<std::string> fields;
  } cases[] = {
      {"LightmappingManager", {}}, {"MapObjectGenerator", {}}, {"MapObjectPathGenerator", {}},
      {"MapObjectReposition", {}}, {"MapPlaneObjectGenerator", {}}, {"MapPlaneObjectPathGenerator", {}},
      {"MapTelephonePoleLineGenerator", {}}, {"RandomObjectGenerator", {}}, {"RandomObjectTargetGenerator", {}},
      {"MotorbikePerformanceCheck", {}}, {"SetupEnviroment", {}}, {"CleanBuildCache", {}}, {"OldManager", {}},
      {"HelmetCaptruePreshot", {"resources", "targets", "savePath"}},
      {"MotorbikeCaptruePreshot", {"resources", "targets", "savePath"}},
      {"SuitCaptruePreshot", {"resources", "targets", "savePath"}},
      {"MiniMapCaptruePreshot", {"targets", "miniMapCaptureModel", "miniMapCaptrueMaterial", "savePath"}},
      {"BillboardCapture", {"camera", "imageWidth", "imageHeight", "targets"}},
  };
  for (const Case& c : cases) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(c.type);
    // An assertion, not an expectation, because the loop below would read through a null info.
    ASSERT_TRUE(info) << c.type;
    std::vector<std::string> names;
    for (const auto& f : info->fields) names.push_back(f.name);
    EXPECT_EQ(names, c.fields) << c.type;
  }
  // These two are built directly, without a game object, to see the defaults that their
  // constructors leave.
  HelmetCaptruePreshot helmet;
  EXPECT_TRUE(helmet.resources);
  BillboardCapture billboard;
  EXPECT_EQ(billboard.imageWidth, 512);
  EXPECT_EQ(billboard.imageHeight, 512);
  EXPECT_EQ(BillboardCapture::RESOURCE_PATH, "Billboard Manager/Resources/");
}

}  // namespace
