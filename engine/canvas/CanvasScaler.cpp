#include "engine/canvas/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFor(int width, int height) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (width <= 0 || height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float byWidth = static_cast<float>(width) / referenceResolution.x;
  float byHeight = static_cast<float>(height) / referenceResolution.y;
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
  // Blended in log space, so a screen twice as wide and half as high evens out.
  float logWidth = std::log2(byWidth);
  float logHeight = std::log2(byHeight);
  return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

}  // namespace engine
