/*
 * Keeps the registry behind allRenderers() in step with OnEnable and OnDisable, so disabled
 * sprites leave it.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(SpriteRenderer);

const std::vector<SpriteRenderer*>& SpriteRenderer::allRenderers() { return Registry::list(); }

void SpriteRenderer::OnEnable() { Registry::Add(this); }

void SpriteRenderer::OnDisable() { Registry::Remove(this); }

}  // namespace engine
