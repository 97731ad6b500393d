#include "engine/render/Mesh.h"

#include "engine/scene/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class MeshTest : public EngineTest {};

TEST_F(MeshTest, AuthoredShapeLoadsOnceWithNormalsWorkedOut) {
  // One triangle in the x-y plane, clockwise seen from -z: it faces -z.
  WriteContent("Meshes/Tri.json", R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]],
                                      "uv": [[0, 0], [0, 1], [1, 0]], "triangles": [0, 1, 2]})");
  WriteContent("Scenes/Shapes.json", R"({"objects": [
    {"name": "Tri", "components": [{"type": "MeshFilter", "meshPath": "Meshes/Tri"}]}]})");
  UseTestContent();
  std::shared_ptr<Mesh> m = Mesh::Load("Meshes/Tri");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->vertexCount(), 3);
  EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(m->normals().size(), 3u);
  EXPECT_NEAR(m->normals()[0].z, -1, 1e-5f);
  ASSERT_TRUE(SceneManager::LoadScene("Shapes"));
  EXPECT_EQ(GameObject::Find("Tri")->GetComponent<MeshFilter>()->mesh, m) << "one mesh per path";
}

TEST_F(MeshTest, BrokenShapesAreReportedWithTheirPath) {
  struct Case {
    const char* name;
    const char* text;
    const char* log;
  };
  const Case cases[] = {
      {"Missing", nullptr, "Meshes/Missing.json: cannot be read"},
      {"NoTriangles", R"({"vertices": [[0, 0, 0]]})", "Meshes/NoTriangles.json: not a mesh"},
      {"FlatPoint", R"({"vertices": [[0, 0]], "triangles": []})", "Meshes/FlatPoint.json: not a mesh"},
      {"Outside", R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})", "Mesh Meshes/Outside: triangle indices"},
  };
  for (const Case& c : cases)
    if (c.text) WriteContent(std::string("Meshes/") + c.name + ".json", c.text);
  UseTestContent();
  for (const Case& c : cases) {
    EXPECT_EQ(Mesh::Load(std::string("Meshes/") + c.name), nullptr) << c.name;
    EXPECT_TRUE(HasLog(LogType::Error, c.log)) << c.name;
  }
}

}  // namespace
}  // namespace engine
