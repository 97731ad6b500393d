// Gathers a camera's meshes in drawing order and merges the small opaque ones
// that share a material into one vertex and index array, placed in world
// space, so a field of motorbikes made of many parts costs a few draw calls.
// A software rasteriser pays for every draw call; the CPU places the vertices
// of a merged run in a fraction of that, and works out their light on the way.
#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class MeshBatch {
 public:
  // Vertices as the renderer uploads them: position, normal, uv, bone (9 floats).
  static constexpr int kFloatsPerVertex = 9;
  // The directional lights the lit programs take; lights past them are left out.
  static constexpr int kMaxLights = 4;
  // Meshes with more vertices draw alone: merging them would cost more CPU
  // than the draw call it saves.
  static constexpr size_t kMaxMergedVertices = 1024;

  // What a merged run draws with.
  struct Key {
    uint32_t texture = 0;
    Color color;
    bool lit = true;
    bool operator==(const Key& o) const { return texture == o.texture && color == o.color && lit == o.lit; }
  };
  // One draw of the camera, in the order of the first mesh it holds.
  struct Run {
    bool merged = false;
    // The item drawn alone (merged false), or the first merged one.
    size_t item = 0;
    Key key;
    // For a merged run: its part of indices().
    size_t indexOffset = 0, indexCount = 0;
  };

  // The normal made unit length, or zero when it is too short to have a way
  // (a length of 1e-4 or less, the pixel program's bound): a mesh without
  // normals takes each light whole.
  static glm::vec3 UnitOrZero(const glm::vec3& normal);

  // The light merged vertices carry in place of their normal: the ambient
  // plus, for each directional light, its colour times how squarely the
  // surface faces it (directions: where each light shines, x y z per light;
  // colours: r g b per light, intensity included). Unlit keys carry white.
  void SetLighting(const Color& ambient, const std::vector<float>& directions, const std::vector<float>& colors);

  void Clear();
  // A mesh drawn alone in its place; returns its item number.
  size_t AddSingle();
  // A mesh that may merge with others of the same key. `vertices` holds
  // vertexCount vertices of kFloatsPerVertex floats, their normals of unit
  // length (or zero, for a mesh without them); the mesh is checked by the caller.
  size_t Add(const Key& key, const float* vertices, size_t vertexCount, const std::vector<int>& triangles,
             const glm::mat4& model);
  // Groups the items into runs, placing merged vertices in world space
  // (lit by their normals turned by the inverse transpose; a mirrored
  // model's triangles turned round so they keep their winding). A key held
  // by one item alone draws alone.
  void Build();

  const std::vector<Run>& runs() const { return runs_; }
  std::span<const float> vertices() const { return {vertices_.data(), vertexFloats_}; }
  std::span<const uint32_t> indices() const { return {indices_.data(), indexCount_}; }

 private:
  struct Item {
    bool mergeable = false;
    Key key;
    const float* vertices = nullptr;
    size_t vertexCount = 0;
    const std::vector<int>* triangles = nullptr;
    glm::mat4 model{1};
  };
  void Place(const Item& item);
  // The light on a surface of this unit (or zero) normal, for lights toward the given ways.
  glm::vec3 LightFacing(const glm::vec3& normal, const glm::vec3* toward) const;

  glm::vec3 ambient_{0};
  glm::vec3 toward_[kMaxLights];  // the way to each light
  glm::vec3 lightColors_[kMaxLights];
  int lightCount_ = 0;
  std::vector<Item> items_;
  // Item numbers sorted by key, then by order.
  std::vector<size_t> sorted_;
  std::vector<Run> runs_;
  // Kept at the largest frame's size: the first vertexFloats_ and indexCount_ are this frame's.
  std::vector<float> vertices_;
  size_t vertexFloats_ = 0;
  std::vector<uint32_t> indices_;
  size_t indexCount_ = 0;
};

}  // namespace engine
