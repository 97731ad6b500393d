// A mesh renderer whose mesh bends with a skeleton: each vertex belongs to
// one bone (the mesh's bone indices) and moves with it. The vertices are
// authored in the renderer's space with the bones at their bind poses
// (authored too, in the same space), so a skeleton posed before it is
// cloned still skins right. Skinned by the renderer when it draws; nothing
// is computed headless.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  static constexpr int kMaxBones = 32;

  struct BindPose {
    Vector3 position;
    Quaternion rotation;

    template <class F>
    static void Declare(F& f) {
      f.field("position", &BindPose::position).field("rotation", &BindPose::rotation);
    }
  };

  std::vector<Ref<Transform>> bones;
  std::vector<BindPose> bindPoses;  // one per bone, in the renderer's space

  template <class F>
  static void Declare(F& f) {
    MeshRenderer::Declare(f);
    f.field("bones", &SkinnedMeshRenderer::bones).field("bindPoses", &SkinnedMeshRenderer::bindPoses);
  }

  SkinnedMeshRenderer() { skinned_ = true; }
  void Awake() override;
  // Where bone i carries a vertex of the bind pose to, in the world.
  Vector3 SkinPoint(int bone, const Vector3& vertex) const;
  // The world box around the skinned vertices.
  Bounds bounds() const override;
};

}  // namespace engine
