// A probe of the road's collision mesh: logs the forward direction that its
// first vertex normal gives across the world's up axis.
#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"

class TestMesh : public engine::Component {
 public:
  engine::Ref<engine::MeshCollider> roadCollider;
  engine::Ref<engine::Transform> parentVer;  // read by nothing

  template <class F>
  static void Declare(F& f) {
    f.field("roadCollider", &TestMesh::roadCollider).field("parentVer", &TestMesh::parentVer);
  }

  void Start() override;
  // normal x up, normalised; zero when its length is 1e-5 or less.
  static engine::Vector3 Forward(const engine::Vector3& normal);
};
