#include "engine/render/MeshBatch.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <tuple>

namespace engine {
namespace {
auto Tie(const MeshBatch::Key& k) { return std::tie(k.texture, k.color.r, k.color.g, k.color.b, k.color.a, k.lit); }
}  // namespace

void MeshBatch::SetLighting(const Color& ambient, const std::vector<float>& directions,
                            const std::vector<float>& colors) {
  ambient_ = glm::vec3(ambient.r, ambient.g, ambient.b);
  lightCount_ = static_cast<int>(std::min({directions.size() / 3, colors.size() / 3, size_t{kMaxLights}}));
  for (int i = 0; i < lightCount_; ++i) {
    const size_t at = static_cast<size_t>(i) * 3;
    toward_[i] = -glm::vec3(directions[at], directions[at + 1], directions[at + 2]);
    lightColors_[i] = glm::vec3(colors[at], colors[at + 1], colors[at + 2]);
  }
}

glm::vec3 MeshBatch::UnitOrZero(const glm::vec3& normal) {
  const float length2 = glm::dot(normal, normal);
  return length2 > 1e-8f ? normal / std::sqrt(length2) : glm::vec3(0);
}

inline glm::vec3 MeshBatch::LightFacing(const glm::vec3& normal, const glm::vec3* toward) const {
  glm::vec3 light = ambient_;
  // A mesh without normals takes each light whole, as the pixel program does.
  if (glm::dot(normal, normal) <= 1e-8f) {
    for (int i = 0; i < lightCount_; ++i) light += lightColors_[i];
    return light;
  }
  for (int i = 0; i < lightCount_; ++i) light += std::max(glm::dot(normal, toward[i]), 0.0f) * lightColors_[i];
  return light;
}

void MeshBatch::Clear() {
  items_.clear();
  runs_.clear();
  vertexFloats_ = 0;
  indexCount_ = 0;
}

size_t MeshBatch::AddSingle() {
  items_.push_back(Item{});
  return items_.size() - 1;
}

size_t MeshBatch::Add(const Key& key, const float* vertices, size_t vertexCount, const std::vector<int>& triangles,
                      const glm::mat4& model) {
  Item item;
  item.mergeable = vertexCount <= kMaxMergedVertices;
  item.key = key;
  item.vertices = vertices;
  item.vertexCount = vertexCount;
  item.triangles = &triangles;
  item.model = model;
  items_.push_back(item);
  return items_.size() - 1;
}

void MeshBatch::Build() {
  runs_.clear();
  vertexFloats_ = 0;
  indexCount_ = 0;
  sorted_.clear();
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].mergeable) sorted_.push_back(i);
  std::sort(sorted_.begin(), sorted_.end(), [this](size_t a, size_t b) {
    auto ka = Tie(items_[a].key), kb = Tie(items_[b].key);
    return ka != kb ? ka < kb : a < b;
  });
  // A merged run stands where its first item stood; a single stands in its own place.
  for (size_t i = 0; i < items_.size(); ++i)
    if (!items_[i].mergeable) runs_.push_back(Run{false, i, items_[i].key, 0, 0});
  for (size_t s = 0; s < sorted_.size();) {
    size_t e = s + 1;
    while (e < sorted_.size() && items_[sorted_[e]].key == items_[sorted_[s]].key) ++e;
    Run run{e - s > 1, sorted_[s], items_[sorted_[s]].key, indexCount_, 0};
    if (run.merged)
      for (size_t k = s; k < e; ++k) Place(items_[sorted_[k]]);
    run.indexCount = indexCount_ - run.indexOffset;
    runs_.push_back(run);
    s = e;
  }
  std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.item < b.item; });
}

namespace {
// Room for n more elements after the `used` of v, which grows only past its
// largest size so far: resizing would zero what is about to be written.
template <class T>
T* Extend(std::vector<T>& v, size_t& used, size_t n) {
  if (v.size() < used + n) v.resize(std::max(used + n, v.size() * 2));
  T* at = v.data() + used;
  used += n;
  return at;
}

// The length of a model's columns when it only turns (or mirrors) and scales
// the same along every axis; 0 when it stretches or leans.
float EvenScale(const glm::mat3& m) {
  const float s2 = glm::dot(m[0], m[0]);
  const float tolerance = 1e-4f * s2;
  const bool even = s2 > 0 && std::abs(glm::dot(m[1], m[1]) - s2) <= tolerance &&
                    std::abs(glm::dot(m[2], m[2]) - s2) <= tolerance && std::abs(glm::dot(m[0], m[1])) <= tolerance &&
                    std::abs(glm::dot(m[0], m[2])) <= tolerance && std::abs(glm::dot(m[1], m[2])) <= tolerance;
  return even ? std::sqrt(s2) : 0.0f;
}
}  // namespace

void MeshBatch::Place(const Item& item) {
  const auto base = static_cast<uint32_t>(vertexFloats_ / kFloatsPerVertex);
  float* out = Extend(vertices_, vertexFloats_, item.vertexCount * kFloatsPerVertex);
  const glm::mat3 turn(item.model);
  // The light falls on a normal as on the normal turned by the inverse
  // transpose. For a model that turns and scales evenly, that equals the
  // lights turned back into the mesh's own frame, once for the whole mesh.
  const float scale = EvenScale(turn);
  const bool ownFrame = scale > 0;
  const glm::mat3 normalMat = ownFrame ? glm::mat3(1) : glm::inverseTranspose(turn);
  glm::vec3 toward[kMaxLights];
  for (int i = 0; i < lightCount_; ++i)
    toward[i] = ownFrame ? glm::transpose(turn) * toward_[i] / scale : toward_[i];
  const float* in = item.vertices;
  for (size_t v = 0; v < item.vertexCount; ++v, in += kFloatsPerVertex, out += kFloatsPerVertex) {
    glm::vec4 p = item.model * glm::vec4(in[0], in[1], in[2], 1.0f);
    glm::vec3 light(1);
    if (item.key.lit) {
      const glm::vec3 normal(in[3], in[4], in[5]);
      light = LightFacing(ownFrame ? normal : UnitOrZero(normalMat * normal), toward);
    }
    out[0] = p.x, out[1] = p.y, out[2] = p.z;
    out[3] = light.x, out[4] = light.y, out[5] = light.z;
    out[6] = in[6], out[7] = in[7], out[8] = in[8];
  }
  // The view keeps clockwise faces clockwise; a mirror would turn them round.
  const bool mirrored = glm::determinant(turn) < 0;
  const size_t second = mirrored ? 2 : 1, third = mirrored ? 1 : 2;
  const std::vector<int>& t = *item.triangles;
  const size_t count = t.size() / 3 * 3;
  uint32_t* index = Extend(indices_, indexCount_, count);
  for (size_t i = 0; i < count; i += 3, index += 3) {
    index[0] = base + static_cast<uint32_t>(t[i]);
    index[1] = base + static_cast<uint32_t>(t[i + second]);
    index[2] = base + static_cast<uint32_t>(t[i + third]);
  }
}

}  // namespace engine
