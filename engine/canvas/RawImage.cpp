/*
 * Draws its texture as a single quad and attaches the render texture to it.
 */
#include "engine/canvas/RawImage.h"

#include "engine/canvas/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(RawImage);

void RawImage::BuildQuads(std::vector<CanvasQuad>& out) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  size_t before = out.size();
  PushLocalQuad(out, rt->rect(), uvRect, DrawColor(), texture.get());
  // Without the size check, back() could be another graphic's quad.
  if (out.size() > before) out.back().renderTexture = renderTexture.get();
}

}  // namespace engine
