/*
 * Carries mesh vertices from their bind pose into the world and boxes the result. bounds() takes
 * the mesh of the MeshFilter on the same object and passes each vertex with its bone index to
 * SkinPoint, which falls back to the renderer's own transform when no usable bone is found. Awake
 * only logs mismatched lists and changes nothing.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Debug.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Awake() {
  if (bones.size() > static_cast<size_t>(kMaxBones))
    Debug::LogError("SkinnedMeshRenderer on \"" + gameObject()->name() + "\": " + std::to_string(bones.size()) +
                    " bones, at most " + std::to_string(kMaxBones) + " are skinned");
  if (bindPoses.size() != bones.size())
    Debug::LogError("SkinnedMeshRenderer on \"" + gameObject()->name() + "\": " + std::to_string(bindPoses.size()) +
                    " bind poses for " + std::to_string(bones.size()) + " bones; unposed bones stay at the origin");
}

Vector3 SkinnedMeshRenderer::SkinPoint(int bone, const Vector3& vertex) const {
  if (bone < 0 || static_cast<size_t>(bone) >= bones.size() || static_cast<size_t>(bone) >= bindPoses.size())
    return transform()->TransformPoint(vertex);
  Transform* t = bones[static_cast<size_t>(bone)].get();
  if (!t) return transform()->TransformPoint(vertex);
  const BindPose& b = bindPoses[static_cast<size_t>(bone)];
  // Undoes the bind pose, then applies the bone's current pose; scale takes no part. Unrotated,
  // with the bind position at (0, 1, 0) and the bone at (5, 0, 0), vertex (0, 3, 0) lands at (5,
  // 2, 0).
  Vector3 inBone = Quaternion::Inverse(b.rotation) * (vertex - b.position);
  return t->position() + t->rotation() * inBone;
}

Bounds SkinnedMeshRenderer::bounds() const {
  MeshFilter* mf = gameObject()->GetComponent<MeshFilter>();
  if (!mf || !mf->mesh || mf->mesh->vertices().empty()) return Bounds(transform()->position(), Vector3::zero());
  const auto& v = mf->mesh->vertices();
  const auto& b = mf->mesh->boneIndices();
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (size_t i = 0; i < v.size(); ++i) {
    // A vertex past the end of the index list gets bone -1, which SkinPoint treats as boneless.
    Vector3 w = SkinPoint(i < b.size() ? b[i] : -1, v[i]);
    lo = Vector3::Min(lo, w);
    hi = Vector3::Max(hi, w);
  }
  return Bounds((lo + hi) * 0.5f, hi - lo);
}

}  // namespace engine
