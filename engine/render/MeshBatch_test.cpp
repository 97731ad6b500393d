#include "engine/render/MeshBatch.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(batch.indices(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));

  // A second frame starts from nothing.
  batch.Clear();
  batch.Build();
  EXPECT_TRUE(batch.runs().empty());
  EXPECT_TRUE(batch.vertices().empty());
}

// Normals follow the model's rotation and a non-uniform scale by the inverse
// transpose; a mirror turns the triangle round so it stays clockwise.
TEST(MeshBatchTest, PlacedNormalsAndMirroredWinding) {
  const std::vector<float> tri = {0, 0, 0, 1, 1, 0, 0, 0, 0,  //
                                  1, 0, 0, 1, 1, 0, 0, 0, 0,  //
                                  0, 1, 0, 1, 1, 0, 0, 0, 0};
  const std::vector<int> triangles = {0, 1, 2};
  MeshBatch batch;
  batch.Add(kRed, tri.data(), 3, triangles, glm::scale(glm::mat4(1), glm::vec3(2, 1, 1)));
  batch.Add(kRed, tri.data(), 3, triangles, glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)));
  batch.Build();
  const auto& v = batch.vertices();
  // Stretched along x, a 45-degree normal leans towards y: (1/2, 1, 0).
  EXPECT_FLOAT_EQ(v[3], 0.5f);
  EXPECT_FLOAT_EQ(v[4], 1.0f);
  // Mirrored in x: the normal's x turns, and so does the winding.
  EXPECT_FLOAT_EQ(v[MeshBatch::kFloatsPerVertex * 3 + 3], -1.0f);
  EXPECT_EQ(batch.indices(), (std::vector<uint32_t>{0, 1, 2, 3, 5, 4}));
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
