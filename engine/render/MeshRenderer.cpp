#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/MaterialAsset.h"

namespace engine {

REGISTER_COMPONENT(MeshRenderer);

std::vector<MeshRenderer*>& MeshRenderer::Registry() {
  static std::vector<MeshRenderer*> renderers;
  return renderers;
}
const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() { return Registry(); }
const Material& MeshRenderer::drawnMaterial() const {
  if (runtimeMaterial) return *runtimeMaterial;
  if (MaterialAsset* shared = sharedMaterial.get()) return *shared;
  return material;
}

Material& MeshRenderer::CopyMaterial() {
  runtimeMaterial = std::make_shared<Material>(drawnMaterial());
  return *runtimeMaterial;
}

void MeshRenderer::OnEnable() { Registry().push_back(this); }
void MeshRenderer::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
