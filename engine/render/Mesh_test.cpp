/*
 * Writes shapes as JSON into test content, loads them, and checks the arrays, the normals worked
 * out where none are authored, the sharing of one mesh per path and the errors logged. A fault in
 * the near shape yields a null mesh, while a fault in the far shape costs only the far detail.
 * Each test writes its files, then calls UseTestContent, then loads.
 */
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
  // The edges from vertex 0 are (0, 1, 0) and (1, 0, 0); their cross product is (0, 0, -1).
  // Swapping two indices of the triangle would turn the normal to +z.
  EXPECT_NEAR(m->normals()[0].z, -1, 1e-5f);
  ASSERT_TRUE(SceneManager::LoadScene("Shapes"));
  // The scene's MeshFilter loads the same path as it wakes. Pointers are compared, not contents,
  // so an equal mesh built a second time would fail here.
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
      {"NoTriangles", R"({"vertices": [[0, 0, 0]]})", "Meshes/NoTriangles.json: triangles: missing"},
      {"FlatPoint", R"({"vertices": [[0, 0]], "triangles": []})",
       "Meshes/FlatPoint.json: vertices[0]: expected 3 numbers, found an array of 2"},
      {"Outside", R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})",
       "Meshes/Outside.json: triangles[2]: the number 1 is out of range (0 to 0)"},
      {"TextCoordinate", R"({"vertices": [[0, "up", 0]], "triangles": []})",
       "Meshes/TextCoordinate.json: vertices[0][1]: expected a number, found a text"},
      {"ShortNormals", R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "normals": [[0, 0, 1]], "triangles": [0, 1, 2]})",
       "Meshes/ShortNormals.json: normals: 1 entries for 3 vertices"},
      {"HalfTriangle", R"({"vertices": [[0, 0, 0], [1, 0, 0]], "triangles": [0, 1]})",
       "Meshes/HalfTriangle.json: triangles: 2 indices do not make whole triangles"},
      {"Overflow", R"({"vertices": [[0, 0, 1e999]], "triangles": []})",
       "Meshes/Overflow.json:1:22: malformed JSON: number overflow parsing '1e999'"},
      {"NotAnObject", "[1, 2, 3]", "Meshes/NotAnObject.json: expected an object, found an array"},
  };
  // A null text leaves the file unwritten, which is how the Missing case comes about.
  for (const Case& c : cases)
    if (c.text) WriteContent(std::string("Meshes/") + c.name + ".json", c.text);
  UseTestContent();
  for (const Case& c : cases) {
    EXPECT_EQ(Mesh::Load(std::string("Meshes/") + c.name), nullptr) << c.name;
    // The expected message holds the case's own file name, so an error logged for another case
    // cannot stand in for it. On failure the last log line is printed to show what was said
    // instead.
    EXPECT_TRUE(HasLog(LogType::Error, c.log)) << c.name << (logs.empty() ? "" : logs.back().second);
  }
}

TEST_F(MeshTest, AFarShapeLoadsWithTheMeshAndABrokenOneIsLeftOut) {
  // The near shape has four vertices and two triangles, the far one three vertices and one
  // triangle, so the checks below can tell which of them farDetail() returned.
  WriteContent("Meshes/Wheel.json", R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0], [1, 1, 0]],
                                        "triangles": [0, 1, 2, 2, 1, 3],
                                        "far": {"from": 12.5, "vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]],
                                                "triangles": [0, 1, 2]}})");
  // Index 4 is judged against the far shape's own single vertex, so the range reads "0 to 0";
  // against the near shape's three vertices it would read "0 to 2".
  WriteContent("Meshes/BadFar.json", R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, 1, 2],
                                         "far": {"from": 10, "vertices": [[0, 0, 0]], "triangles": [0, 0, 4]}})");
  WriteContent("Meshes/NoFrom.json", R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, 1, 2],
                                         "far": {"vertices": [[0, 0, 0]], "triangles": []}})");
  UseTestContent();
  std::shared_ptr<Mesh> wheel = Mesh::Load("Meshes/Wheel");
  ASSERT_NE(wheel, nullptr);
  ASSERT_NE(wheel->farDetail(), nullptr);
  EXPECT_FLOAT_EQ(wheel->farFrom(), 12.5f);
  EXPECT_EQ(wheel->farDetail()->triangles(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(wheel->farDetail()->normals().size(), 3u) << "normals worked out for the far shape too";
  // The far shape is a mesh in its own right, with an id that tells it from the near one.
  EXPECT_NE(wheel->farDetail()->id(), wheel->id());

  struct Case {
    const char* name;
    const char* log;
  };
  for (const Case& c : {Case{"BadFar", "Meshes/BadFar.json: far.triangles[2]: the number 4 is out of range (0 to 0)"},
                        Case{"NoFrom", "Meshes/NoFrom.json: far.from: missing"}}) {
    std::shared_ptr<Mesh> m = Mesh::Load(std::string("Meshes/") + c.name);
    // An index out of range in the near shape gives null, as the Outside case above shows; the
    // same fault under "far" must still return the mesh, with its three near vertices intact.
    ASSERT_NE(m, nullptr) << c.name << ": the near shape still serves";
    EXPECT_EQ(m->farDetail(), nullptr) << c.name;
    EXPECT_EQ(m->vertexCount(), 3) << c.name;
    EXPECT_TRUE(HasLog(LogType::Error, c.log)) << c.name << (logs.empty() ? "" : logs.back().second);
  }
}

}  // namespace
}  // namespace engine
