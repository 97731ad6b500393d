#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(MeshRenderer);

std::vector<MeshRenderer*>& MeshRenderer::Registry() {
  static std::vector<MeshRenderer*> renderers;
  return renderers;
}
const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() { return Registry(); }
void MeshRenderer::OnEnable() { Registry().push_back(this); }
void MeshRenderer::OnDisable() { std::erase(Registry(), this); }

void MeshRenderer::set_sharedMaterial(std::shared_ptr<Material> m) {
  sharedMaterial_ = m ? std::move(m) : std::make_shared<Material>();
  instanced_ = false;
}

Material& MeshRenderer::material() {
  if (!instanced_) {
    sharedMaterial_ = std::make_shared<Material>(*sharedMaterial_);
    instanced_ = true;
  }
  return *sharedMaterial_;
}

}  // namespace engine
