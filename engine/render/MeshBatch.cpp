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
    lights_[i].toward = -glm::vec3(directions[at], directions[at + 1], directions[at + 2]);
    lights_[i].color = glm::vec3(colors[at], colors[at + 1], colors[at + 2]);
  }
}

glm::vec3 MeshBatch::LightFacing(const glm::vec3& normal) const {
  glm::vec3 light = ambient_;
  const float length2 = glm::dot(normal, normal);
  // A mesh without normals takes each light whole, as the pixel program does.
  if (length2 <= 1e-8f) {
    for (int i = 0; i < lightCount_; ++i) light += lights_[i].color;
    return light;
  }
  const float inverse = 1.0f / std::sqrt(length2);
  for (int i = 0; i < lightCount_; ++i)
    light += std::max(glm::dot(normal, lights_[i].toward) * inverse, 0.0f) * lights_[i].color;
  return light;
}

void MeshBatch::Clear() {
  items_.clear();
  runs_.clear();
  vertices_.clear();
  indices_.clear();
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
  vertices_.clear();
  indices_.clear();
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
    Run run{e - s > 1, sorted_[s], items_[sorted_[s]].key, indices_.size(), 0};
    if (run.merged)
      for (size_t k = s; k < e; ++k) Place(items_[sorted_[k]]);
    run.indexCount = indices_.size() - run.indexOffset;
    runs_.push_back(run);
    s = e;
  }
  std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.item < b.item; });
}

void MeshBatch::Place(const Item& item) {
  const auto base = static_cast<uint32_t>(vertices_.size() / kFloatsPerVertex);
  const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(item.model));
  const size_t start = vertices_.size();
  vertices_.resize(start + item.vertexCount * kFloatsPerVertex);
  float* out = vertices_.data() + start;
  const float* in = item.vertices;
  for (size_t v = 0; v < item.vertexCount; ++v, in += kFloatsPerVertex, out += kFloatsPerVertex) {
    glm::vec4 p = item.model * glm::vec4(in[0], in[1], in[2], 1.0f);
    const glm::vec3 light = item.key.lit ? LightFacing(normalMat * glm::vec3(in[3], in[4], in[5])) : glm::vec3(1);
    out[0] = p.x, out[1] = p.y, out[2] = p.z;
    out[3] = light.x, out[4] = light.y, out[5] = light.z;
    out[6] = in[6], out[7] = in[7], out[8] = in[8];
  }
  // The view keeps clockwise faces clockwise; a mirror would turn them round.
  const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
  const std::vector<int>& t = *item.triangles;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    indices_.push_back(base + static_cast<uint32_t>(t[i]));
    indices_.push_back(base + static_cast<uint32_t>(t[mirrored ? i + 2 : i + 1]));
    indices_.push_back(base + static_cast<uint32_t>(t[mirrored ? i + 1 : i + 2]));
  }
}

}  // namespace engine
