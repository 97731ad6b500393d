/*
 * Chooses which of three materials a renderer draws with, measures the world-space box of its
 * mesh, and keeps it listed in the registry from OnEnable to OnDisable. Copies start from the same
 * choice that drawing uses.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(MeshRenderer);

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() { return Registry::list(); }
const Material& MeshRenderer::drawnMaterial() const {
  if (runtimeMaterial) return *runtimeMaterial;
  if (MaterialAsset* shared = sharedMaterial.get()) return *shared;
  return material;
}

Material& MeshRenderer::CopyMaterial() {
  // The old copy is read before the pointer is replaced, so a second call copies the first copy;
  // renderers that share the earlier one keep it.
  runtimeMaterial = std::make_shared<Material>(drawnMaterial());
  return *runtimeMaterial;
}

void MeshRenderer::ShareMaterialOf(const MeshRenderer& other) {
  material = other.material;
  sharedMaterial = other.sharedMaterial;
  runtimeMaterial = other.runtimeMaterial;
}

Bounds MeshRenderer::bounds() const {
  const Transform* t = transform();
  MeshFilter* mf = gameObject()->GetComponent<MeshFilter>();
  if (!mf || !mf->mesh || mf->mesh->vertices().empty()) return Bounds(t->position(), Vector3::zero());
  // The ends start inverted so the first vertex sets both. Placing each vertex, rather than a
  // local box's corners, keeps the box tight when the object is turned.
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (const Vector3& v : mf->mesh->vertices()) {
    Vector3 w = t->TransformPoint(v);
    lo = Vector3::Min(lo, w);
    hi = Vector3::Max(hi, w);
  }
  return Bounds((lo + hi) * 0.5f, hi - lo);
}

void MeshRenderer::OnEnable() { Registry::Add(this); }
void MeshRenderer::OnDisable() { Registry::Remove(this); }

}  // namespace engine
