/*
 * Checks the mesh builders on small geometry worked out by hand. The first tests drive MeshEditor
 * directly, where vertex order and index order are the whole result. The later ones go through the
 * strip, the profile sweep and the height band, which collect their geometry in a MeshEditor, and
 * read back its arrays or the built mesh. Winding is tested through the recalculated normals,
 * since a flipped triangle turns its normal round.
 */
#include "devtools/MeshEditor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "devtools/ContinuousHeightModelMeshEditor.h"
#include "devtools/ContinuousMeshEditor.h"
#include "devtools/HeightPlaneGenerator.h"
#include "engine/testing/EngineTest.h"

using engine::Vector3;

namespace {

// Adds nothing to the engine fixture; it only gives these tests a suite name of their own.
class MeshEditorTest : public engine::EngineTest {};

// Every normal of the mesh, each of unit length and equal to `expected`.
void ExpectNormals(const engine::Mesh& mesh, const Vector3& expected) {
  // A failed ASSERT leaves only this helper, so the calling test still runs on. The size check
  // comes first because a mesh without normals would otherwise pass the loop unseen.
  ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
  for (auto& n : mesh.normals()) {
    EXPECT_NEAR(n.x, expected.x, 1e-5f);
    EXPECT_NEAR(n.y, expected.y, 1e-5f);
    EXPECT_NEAR(n.z, expected.z, 1e-5f);
  }
}

}  // namespace

// Vertices count in pairs, so only the fourth and the sixth complete a quad. The quad over pairs
// (0, 1) and (2, 3) gives 0 2 1 and 1 2 3, and the next one starts again from the pair (2, 3).
TEST_F(MeshEditorTest, AutomaticStripJoinsEachNewPairToTheLastOne) {
  MeshEditor e;
  e.set_autoMakeTriangles(true);
  const std::vector<std::vector<int>> afterEach = {
      {}, {}, {}, {0, 2, 1, 1, 2, 3}, {0, 2, 1, 1, 2, 3}, {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}};
  for (size_t i = 0; i < afterEach.size(); ++i) {
    e.AddVertices(Vector3{0, 0, static_cast<float>(i)});
    EXPECT_EQ(e.triangles, afterEach[i]) << "after vertex " << i;
  }
  // A reset strip starts fresh; turning it back on joins onto the last pair.
  e.ResetAutoMakeTriangles();
  // Three vertices after the reset are one short of a new quad, so the count stays at the 12
  // indices of the two earlier quads.
  e.AddVertices({Vector3{}, Vector3{}, Vector3{}});
  EXPECT_EQ(e.triangles.size(), 12u);
  e.set_autoMakeTriangles(false);
  e.set_autoMakeTriangles(true);
  e.AddVertices({Vector3{}, Vector3{}});
  // Nine vertices were there when the strip was turned on again, so the last pair is (7, 8) and
  // the new one (9, 10). The join goes by position from the end, even though 7 is an odd index.
  EXPECT_EQ(std::vector<int>(e.triangles.end() - 6, e.triangles.end()), (std::vector<int>{7, 9, 8, 8, 9, 10}));

  MeshEditor f;
  f.flipTriangles = true;
  // The call without a flag takes flipTriangles, while the one below passes its own and ignores
  // the member. Flipping swaps the last two corners of each triangle: 0 2 1 becomes 0 1 2.
  f.MakePoly(0, 1, 2, 3);
  f.MakePoly({4, 5, 6, 7}, false);
  EXPECT_EQ(f.triangles, (std::vector<int>{0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7}));
}

TEST_F(MeshEditorTest, AddingEditorsMovesTheSecondOnesIndices) {
  MeshEditor a, b;
  a.AddVertices({Vector3{}, Vector3{1, 0, 0}, Vector3{0, 0, 1}, Vector3{1, 0, 1}});
  a.AddTriangles({0, 2, 1});
  b.AddVertices({Vector3{5, 0, 0}, Vector3{6, 0, 0}, Vector3{5, 0, 1}});
  b.AddUV({engine::Vector2{0, 0}, engine::Vector2{1, 0}, engine::Vector2{0, 1}});
  b.AddTriangles({0, 1, 2});
  // The operator changes its left operand and returns it, so sum is another name for a and no
  // third editor exists.
  MeshEditor& sum = a + b;
  EXPECT_EQ(&sum, &a);
  EXPECT_EQ(a.vertices.size(), 7u);
  // Texture coordinates are appended as they are: a had none, so the sum holds 3 for 7 vertices
  // and nothing is padded.
  EXPECT_EQ(a.UVs.size(), 3u);
  // a held four vertices, so b's 0 1 2 arrive as 4 5 6. b itself must keep its own indices.
  EXPECT_EQ(a.triangles, (std::vector<int>{0, 2, 1, 4, 5, 6}));
  EXPECT_EQ(a.vertices[6], (Vector3{5, 0, 1}));
  EXPECT_EQ(b.triangles, (std::vector<int>{0, 1, 2}));
  a.Clear();
  EXPECT_TRUE(a.vertices.empty() && a.UVs.empty() && a.triangles.empty());
}

TEST_F(MeshEditorTest, FlatStripFacesUpOrDownAndItsVGrowsWithDistance) {
  for (bool flip : {false, true}) {
    ContinuousMeshEditor strip;
    strip.width = 2;
    strip.meshEditor.flipTriangles = flip;
    // Five pairs one unit apart make four quads. The third argument is true only for the last
    // pair, vertices 8 and 9, whose u values are then swapped.
    for (int z = 0; z <= 4; ++z) strip.Add(Vector3{-1, 0, z * 1.0f}, Vector3{1, 0, z * 1.0f}, z == 4);
    auto mesh = strip.BuildMesh();
    EXPECT_EQ(mesh->triangles().size(), 4u * 6u);
    ExpectNormals(*mesh, Vector3{0, flip ? -1.0f : 1.0f, 0});  // clockwise from above faces up
    // v is distance over width: the second pair lies 1 along a strip 2 wide, so 0.5, and the whole
    // length of 4 ends at 2.
    EXPECT_EQ(mesh->uv()[2].y, 0.5f);
    EXPECT_EQ(mesh->uv()[8].x, 1.0f) << "a reversed pair swaps u";
    EXPECT_EQ(mesh->uv()[9].x, 0.0f);
    EXPECT_FLOAT_EQ(strip.UVv(), 2.0f);
  }
}

TEST_F(MeshEditorTest, StripSectionsBridgeAndEndWithoutJoining) {
  ContinuousMeshEditor strip;
  strip.Bridge();  // no section open: nothing
  EXPECT_TRUE(strip.meshEditor.vertices.empty());
  strip.Add(Vector3{0, 0, 0}, Vector3{1, 0, 0});
  strip.Add(Vector3{0, 0, 3}, Vector3{1, 0, 3});
  // The pairs go 3 along z, then 4 along x, so the way back to the first pair is the long side of
  // a 3-4-5 triangle. That gives the v of 12 after the bridge.
  strip.Add(Vector3{4, 0, 3}, Vector3{5, 0, 3});
  strip.Bridge();
  EXPECT_EQ(strip.meshEditor.vertices[6], (Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(strip.meshEditor.UVs[6].y, 3 + 4 + 5);
  EXPECT_EQ(strip.meshEditor.triangles.size(), 3u * 6u);
  strip.EndSection();
  EXPECT_FALSE(strip.sectionOpen());
  strip.Add(Vector3{9, 0, 0}, Vector3{10, 0, 0});
  EXPECT_EQ(strip.meshEditor.triangles.size(), 3u * 6u) << "a new section does not join the last one";
  // Closing a section also restarts the distance, so the first pair of the next one has v 0 again.
  EXPECT_EQ(strip.meshEditor.UVs.back().y, 0.0f);
  strip.Add(Vector3{9, 0, 1}, Vector3{10, 0, 1});
  EXPECT_EQ(strip.meshEditor.triangles.size(), 4u * 6u);
}

TEST_F(MeshEditorTest, ProfileSweepBuildsAWallAlongThePath) {
  // A vertical wall 2 high at x = 1, its out-profile 0.5 further out.
  ContinuousHeightModelMeshEditor wall({Vector3{1.5f, 0, 0}, Vector3{1.5f, 1, 0}, Vector3{1.5f, 2, 0}},
                                       {Vector3{1, 0, 0}, Vector3{1, 1, 0}, Vector3{1, 2, 0}}, false);
  EXPECT_FALSE(wall.Error());
  EXPECT_FLOAT_EQ(wall.height(), 2);
  // Each v is the point's height over the full height: 0, 1 and 2 over 2.
  EXPECT_EQ(wall.UVvs(), (std::vector<float>{0, 0.5f, 1}));
  EXPECT_FLOAT_EQ(wall.shadowWidth(), 0.5f + 1);
  EXPECT_FLOAT_EQ(wall.shadowHalfWidth(), 0.75f);

  for (int step = 0; step < 3; ++step) {
    // The path height of 7 is there to show that it is ignored. Each step adds six vertices, the
    // three in-profile points first and then the three out-profile ones.
    wall.Add(Vector3{step * 4.0f, 7, 0}, Vector3{0, 0, -1});
    EXPECT_EQ(wall.meshEditor.vertices.size(), 6u * (step + 1));
    EXPECT_EQ(wall.meshEditor.triangles.size(), 12u * step) << "two quads per step after the first";
  }
  // Vertex 7 is the second in-profile point of the second step: the profile's x of 1 is laid out
  // along the direction (0, 0, -1), and its y of 1 is kept.
  EXPECT_EQ(wall.meshEditor.vertices[7], (Vector3{4, 1, -1})) << "profile height, not the path's";
  EXPECT_EQ(wall.meshEditor.vertices[9], (Vector3{4, 0, -1.5f}));
  // u is the distance along the path over the wall's height, here 4 / 2.
  EXPECT_FLOAT_EQ(wall.meshEditor.UVs[6].x, 2);
  // The last step holds vertices 12 to 17, of which 12 to 14 are the in-profile, so no triangle
  // may reach 15.
  EXPECT_EQ(*std::max_element(wall.meshEditor.triangles.begin(), wall.meshEditor.triangles.end()), 14)
      << "the out-profile gets no faces";
  auto mesh = wall.meshEditor.BuildMesh();
  // The in-profile vertices of the wall face across the path.
  for (int i : {0, 1, 2, 6, 7, 8, 12, 13, 14}) {
    EXPECT_NEAR(std::fabs(mesh->normals()[i].z), 1, 1e-5f) << i;
    EXPECT_NEAR(mesh->normals()[i].y, 0, 1e-5f) << i;
  }
  auto& shadow = wall.shadowMeshEditor.meshEditor;
  EXPECT_EQ(shadow.vertices.size(), 6u);
  // The shadow pair lies half the shadow width, 0.75, to either side of the path point, at height
  // 0.1.
  EXPECT_EQ(shadow.vertices[0], (Vector3{0, 0.1f, 0.75f}));
  EXPECT_EQ(shadow.vertices[1], (Vector3{0, 0.1f, -0.75f}));

  wall.Bridge();
  EXPECT_EQ(wall.meshEditor.vertices[18], (Vector3{0, 0, -1})) << "back at the first position";
  EXPECT_EQ(shadow.vertices.size(), 10u) << "the shadow strip adds the pair and bridges too";
  wall.LastCap();
  size_t faces = wall.meshEditor.triangles.size();
  wall.Add(Vector3{0, 0, 9}, Vector3{1, 0, 0});
  // After the cap the next position opens a new section, so its vertices are not joined to the
  // wall before it.
  EXPECT_EQ(wall.meshEditor.triangles.size(), faces);

  // Setting the profiles again keeps the width reached and pads it once more each time.
  wall.set_outBases(*wall.outBases());
  wall.set_inBases(*wall.inBases());
  EXPECT_FLOAT_EQ(wall.shadowWidth(), 1.5f + 1 + 1);
  wall.set_flipTriangles(true);
  wall.Clear();
  EXPECT_TRUE(wall.meshEditor.vertices.empty() && shadow.vertices.empty());
}

TEST_F(MeshEditorTest, ProfileSweepRefusesBadProfiles) {
  struct Case {
    std::optional<ContinuousHeightModelMeshEditor::Profile> out, in;
  };
  // In order: no out-profile, no in-profile, a single point in each, and profiles of different
  // lengths.
  const Case cases[] = {
      {std::nullopt, std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}}},
      {std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}}, std::nullopt},
      {std::vector<Vector3>{{0, 0, 0}}, std::vector<Vector3>{{0, 0, 0}}},
      {std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}}, std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}},
  };
  for (auto& c : cases) {
    ContinuousHeightModelMeshEditor e;
    if (c.out) e.set_outBases(*c.out);
    if (c.in) e.set_inBases(*c.in);
    EXPECT_TRUE(e.Error());
    // Two positions are added because a single one makes no faces even with good profiles; a
    // refused sweep must leave both the wall and its shadow empty.
    e.Add(Vector3{}, Vector3{1, 0, 0});
    e.Add(Vector3{0, 0, 1}, Vector3{1, 0, 0});
    EXPECT_TRUE(e.meshEditor.vertices.empty());
    EXPECT_TRUE(e.shadowMeshEditor.meshEditor.vertices.empty());
  }
  ContinuousHeightModelMeshEditor left;
  left.set_inBases({Vector3{-3, 0, 4}, Vector3{3, 0, 4}});
  // The length is taken in the horizontal plane and carries the sign of x: (-3, 4) gives -5 and
  // (3, 4) gives 5.
  EXPECT_EQ(left.inBasesXZLength(), (std::vector<float>{-5, 5}));
}

TEST_F(MeshEditorTest, HeightBandStandsUpAlongThePolyline) {
  for (bool flip : {false, true}) {
    HeightPlaneGenerator band(flip);
    band.height = 2;
    band.heightUV = floatMinMax(0.25f, 0.75f);
    for (float x : {0.0f, 3.0f, 4.0f}) band.AddVertices(Vector3{x, 0, 5});
    auto mesh = band.BuildMesh();
    ASSERT_EQ(mesh->vertexCount(), 6);
    // Each point of the line gives a bottom vertex and then a top one, so index 3 is the top of
    // the second point, raised by the height of 2.
    EXPECT_EQ(mesh->vertices()[3], (Vector3{3, 2, 5}));
    EXPECT_EQ(mesh->triangles().size(), 12u);
    ExpectNormals(*mesh, Vector3{0, 0, flip ? -1.0f : 1.0f});
    // Flipping turns the faces round and also reverses the direction in which u runs.
    float sign = flip ? 1.0f : -1.0f;
    // u = |0.75 - 0.25| / 2 × 1 × distance so far
    EXPECT_FLOAT_EQ(mesh->uv()[0].x, 0);
    EXPECT_FLOAT_EQ(mesh->uv()[2].x, sign * 0.25f * 3);
    EXPECT_FLOAT_EQ(mesh->uv()[5].x, sign * 0.25f * 4);
    EXPECT_EQ(mesh->uv()[4].y, 0.25f);
    EXPECT_EQ(mesh->uv()[5].y, 0.75f);
    band.Clear();
    EXPECT_TRUE(band.meshEditor().vertices.empty());
  }
}
