/*
 * Draws one tinted rectangle covered by the whole picture, preferring the render texture when both
 * kinds are set.
 */
#include "engine/render/ScreenSprite.h"

#include "engine/render/ScreenBatch.h"

namespace engine {

REGISTER_COMPONENT(ScreenSprite);

void ScreenSprite::DrawScreen(ScreenBatch& batch) {
  if (renderTexture)
    batch.SetTexture(renderTexture.get());
  else
    batch.SetTexture(texture.get());
  batch.AddRect(rect.x, rect.y, rect.xMax(), rect.yMax(), 0, 0, 1, 1, color);
}

}  // namespace engine
