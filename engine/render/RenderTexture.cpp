/*
 * Gives a render target a size of at least 1 by 1 and an id, and on destruction clears active if
 * it points here and has the renderer forget the id.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

uint64_t NextGraphicsResourceId();

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), id_(NextGraphicsResourceId()) {}

RenderTexture::~RenderTexture() {
  if (active == this) active = nullptr;
  Renderer::Current().ForgetResource(id_);
}

}  // namespace engine
