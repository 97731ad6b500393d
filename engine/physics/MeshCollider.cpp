/*
 * Turns a mesh into a Bullet triangle shape, scaled and checked on the way. ShapeStale compares
 * the mesh and scale with those noted by the last BuildShape, so the costly rebuild runs only
 * after a change.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/scene/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

// The vertex copy is handed to Bullet as it is.
static_assert(sizeof(btScalar) == sizeof(float));

REGISTER_COMPONENT(MeshCollider);

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::Awake() {
  if (!sharedMesh && !meshPath.empty()) sharedMesh = Mesh::Load(meshPath);  // logs what is wrong
}

// Runs before each stale check and build, so a filter that gets its mesh late is still picked up.
// Once taken, the mesh is kept even if the filter changes to another.
void MeshCollider::AdoptFilterMesh() {
  if (!sharedMesh)
    if (auto* filter = GetComponent<MeshFilter>()) sharedMesh = filter->mesh;
}

bool MeshCollider::ShapeStale(const Vector3& scale) {
  AdoptFilterMesh();
  uint64_t id = sharedMesh ? sharedMesh->id() : 0;
  uint64_t version = sharedMesh ? sharedMesh->version() : 0;
  return id != builtMeshId_ || version != builtVersion_ || !(scale == builtScale_);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) {
  AdoptFilterMesh();
  builtMeshId_ = sharedMesh ? sharedMesh->id() : 0;
  builtVersion_ = sharedMesh ? sharedMesh->version() : 0;
  builtScale_ = scale;
  // The arrays point into both vectors, so they go before the vectors are refilled.
  arrays_.reset();
  vertices_.clear();
  indices_.clear();
  if (!sharedMesh) return nullptr;
  const std::vector<Vector3>& v = sharedMesh->vertices();
  const std::vector<int>& t = sharedMesh->triangles();
  for (const Vector3& p : v) vertices_.insert(vertices_.end(), {p.x * scale.x, p.y * scale.y, p.z * scale.z});
  // The vertex array may have shrunk under the triangles since they were set.
  int count = static_cast<int>(v.size());
  // One or two indices left over at the end make no triangle and are dropped.
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    if (t[i] < 0 || t[i] >= count || t[i + 1] < 0 || t[i + 1] >= count || t[i + 2] < 0 || t[i + 2] >= count) continue;
    indices_.insert(indices_.end(), {t[i], t[i + 1], t[i + 2]});
  }
  // The collider then has no shape and stays out of the Bullet world.
  if (indices_.empty()) return nullptr;
  // Bullet keeps these pointers and copies nothing: the vectors must not grow or be freed while
  // the shape is in use.
  arrays_ = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(indices_.size() / 3), indices_.data(),
                                                         static_cast<int>(3 * sizeof(int)), count, vertices_.data(),
                                                         static_cast<int>(3 * sizeof(float)));
  return std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
}

}  // namespace engine
