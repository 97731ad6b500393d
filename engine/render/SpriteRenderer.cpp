#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(SpriteRenderer);

std::vector<SpriteRenderer*>& SpriteRenderer::Registry() {
  static std::vector<SpriteRenderer*> all;
  return all;
}

const std::vector<SpriteRenderer*>& SpriteRenderer::allRenderers() { return Registry(); }

void SpriteRenderer::OnEnable() { Registry().push_back(this); }

void SpriteRenderer::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
