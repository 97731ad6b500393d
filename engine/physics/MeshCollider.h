// A collider made of a mesh's triangles, hit from their front side. The mesh
// is set at run time, loaded from an authored "meshPath", or taken from the
// MeshFilter of the same object. A mesh never joins a rigid body: it stays
// where its transform puts it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Content.h"
#include "engine/render/Mesh.h"

class btTriangleIndexVertexArray;

namespace engine {

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  std::shared_ptr<Mesh> sharedMesh;
  std::string meshPath;

  template <class F>
  static void Declare(F& f) {
    Collider::Declare(f);
    f.field("meshPath", &MeshCollider::meshPath);
  }
  void Awake() override;

 protected:
  bool ShapeStale(const Vector3& scale) override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
  bool canBePartOfBody() const override { return false; }

 private:
  // Without a mesh of its own it takes the one its object draws.
  void AdoptFilterMesh();
  // The triangles the shape refers to, in the collider's space with the scale applied.
  std::vector<float> vertices_;
  std::vector<int> indices_;
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
  uint64_t builtMeshId_ = 0;
  uint64_t builtVersion_ = 0;
  Vector3 builtScale_;
};

}  // namespace engine
