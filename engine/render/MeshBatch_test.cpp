#include "engine/render/MeshBatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace engine {
namespace {

// One triangle in the x-y plane facing +z: positions, normals (0, 0, 1), uvs.
std::vector<float> Triangle() {
  return {0, 0, 0, 0, 0, 1, 0, 0, 0,  //
          1, 0, 0, 0, 0, 1, 1, 0, 0,  //
          0, 1, 0, 0, 0, 1, 0, 1, 0};
}

const MeshBatch::Key kRed{1, Color(1, 0, 0, 1), true};
const MeshBatch::Key kBlue{1, Color(0, 0, 1, 1), true};

// Meshes of one key merge into a run standing where the first of them stood;
// singles and lone keys keep their own places, in the order they were added.
TEST(MeshBatchTest, MeshesOfOneKeyMergeInTheOrderOfTheirFirst) {
  const std::vector<float> tri = Triangle();
  const std::vector<int> triangles = {0, 1, 2};
  MeshBatch batch;
  batch.AddSingle();                                                   // 0
  batch.Add(kRed, tri.data(), 3, triangles, glm::mat4(1));             // 1
  batch.Add(kBlue, tri.data(), 3, triangles, glm::mat4(1));            // 2: alone in its key
  batch.AddSingle();                                                   // 3
  batch.Add(kRed, tri.data(), 3, triangles, glm::translate(glm::mat4(1), glm::vec3(5, 0, 0)));  // 4
  batch.Build();

  const auto& runs = batch.runs();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_FALSE(runs[0].merged);
  EXPECT_EQ(runs[0].item, 0u);
  EXPECT_TRUE(runs[1].merged);
  EXPECT_EQ(runs[1].item, 1u);
  EXPECT_EQ(runs[1].indexCount, 6u);
  EXPECT_FALSE(runs[2].merged) << "a key held by one mesh draws it alone";
  EXPECT_EQ(runs[2].item, 2u);
  EXPECT_EQ(runs[3].item, 3u);

  // The second red triangle is placed 5 along x and indexes its own vertices.
  const auto& v = batch.vertices();
  ASSERT_EQ(v.size(), 6u * MeshBatch::kFloatsPerVertex);
  EXPECT_FLOAT_EQ(v[3 * MeshBatch::kFloatsPerVertex + 0], 5.0f);
  EXPECT_FLOAT_EQ(v[4 * MeshBatch::kFloatsPerVertex + 0], 6.0f);
  EXPECT_FLOAT_EQ(v[4 * MeshBatch::kFloatsPerVertex + 6], 1.0f) << "uv kept";
  EXPECT_EQ(std::vector<uint32_t>(batch.indices().begin(), batch.indices().end()),
            (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));

  // A second frame starts from nothing.
  batch.Clear();
  batch.Build();
  EXPECT_TRUE(batch.runs().empty());
  EXPECT_TRUE(batch.vertices().empty());
}

// Merged vertices carry their light in the normal's place: the normal turned
// by the inverse transpose of the model (a non-uniform scale leans it) and
// made unit before each light is weighed; a surface turned from a light takes
// none of it. An even scale and a turn leave the light as the turn alone
// would. A mirror turns the triangle round so it stays clockwise.
TEST(MeshBatchTest, PlacedVerticesCarryTheirLightAndMirroredWinding) {
  const float d = 1.0f / std::sqrt(2.0f);  // a unit normal at 45 degrees between x and y
  const std::vector<float> tri = {0, 0, 0, d, d, 0, 0, 0, 0,  //
                                  1, 0, 0, d, d, 0, 0, 0, 0,  //
                                  0, 1, 0, d, d, 0, 0, 0, 0};
  const std::vector<int> triangles = {0, 1, 2};
  const MeshBatch::Key unlit{2, Color(1, 0, 0, 1), false};
  MeshBatch batch;
  // A white light shining down, a blue one shining along +x.
  batch.SetLighting(Color(0.1f, 0.2f, 0.3f, 1), {0, -1, 0, 1, 0, 0}, {1, 1, 1, 0, 0, 1});
  batch.Add(kRed, tri.data(), 3, triangles, glm::scale(glm::mat4(1), glm::vec3(2, 1, 1)));
  batch.Add(kRed, tri.data(), 3, triangles, glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)));
  const std::vector<float> flat = {0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                   1, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                   0, 1, 0, 0, 0, 0, 0, 0, 0};
  batch.Add(kRed, flat.data(), 3, triangles, glm::mat4(1));
  // Turned 45 degrees about z and scaled evenly by 3.
  batch.Add(kRed, tri.data(), 3, triangles,
            glm::scale(glm::rotate(glm::mat4(1), glm::radians(45.0f), glm::vec3(0, 0, 1)), glm::vec3(3)));
  batch.Add(unlit, tri.data(), 3, triangles, glm::mat4(1));
  batch.Add(unlit, tri.data(), 3, triangles, glm::mat4(1));
  batch.Build();
  const auto& v = batch.vertices();
  const auto light = [&v](size_t vertex) {
    const float* c = &v[vertex * MeshBatch::kFloatsPerVertex + 3];
    return std::vector<float>{c[0], c[1], c[2]};
  };
  const auto near = [](const std::vector<float>& got, const std::vector<float>& want) {
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "channel " << i;
  };
  // Stretched along x, the 45-degree normal leans towards y: (1, 2, 0) / sqrt 5,
  // facing the white light by 2 / sqrt 5 and turned from the blue one.
  const float up = 2.0f / std::sqrt(5.0f);
  near(light(0), {0.1f + up, 0.2f + up, 0.3f + up});
  // Mirrored in x, it faces both by 1 / sqrt 2; the winding turns.
  const float half = 1.0f / std::sqrt(2.0f);
  near(light(3), {0.1f + half, 0.2f + half, 0.3f + half + half});
  // Without a normal, each light is taken whole.
  near(light(6), {1.1f, 1.2f, 1.3f + 1});
  // Turned to face straight up: the whole white light, none of the blue.
  near(light(9), {1.1f, 1.2f, 1.3f});
  near(light(12), {1, 1, 1});
  EXPECT_EQ(std::vector<uint32_t>(batch.indices().begin(), batch.indices().begin() + 6),
            (std::vector<uint32_t>{0, 1, 2, 3, 5, 4}));
}

// A normal keeps its way at unit length; one too short to have a way (the
// pixel program's bound, a length of 1e-4) becomes none, and takes each light whole.
TEST(MeshBatchTest, NormalsBecomeUnitOrNone) {
  struct Case {
    glm::vec3 normal, want;
  } cases[] = {
      {{3, 0, 4}, {0.6f, 0, 0.8f}},
      {{0, 2e-4f, 0}, {0, 1, 0}},
      {{1e-5f, 0, 0}, {0, 0, 0}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec3 got = MeshBatch::UnitOrZero(c.normal);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.want[i], 1e-6f) << "normal " << c.normal.x << " " << c.normal.y;
  }
}

TEST(MeshBatchTest, LargeMeshesDrawAlone) {
  std::vector<float> many((MeshBatch::kMaxMergedVertices + 1) * MeshBatch::kFloatsPerVertex, 0.0f);
  const std::vector<int> triangles = {0, 1, 2};
  MeshBatch batch;
  batch.Add(kRed, many.data(), MeshBatch::kMaxMergedVertices + 1, triangles, glm::mat4(1));
  batch.Add(kRed, many.data(), MeshBatch::kMaxMergedVertices + 1, triangles, glm::mat4(1));
  batch.Build();
  ASSERT_EQ(batch.runs().size(), 2u);
  EXPECT_FALSE(batch.runs()[0].merged);
  EXPECT_FALSE(batch.runs()[1].merged);
  EXPECT_TRUE(batch.indices().empty());
}

}  // namespace
}  // namespace engine
