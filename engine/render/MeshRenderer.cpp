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

}  // namespace engine
