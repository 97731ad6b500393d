// How a root canvas maps its units to pixels: one unit a pixel, a fixed
// factor, or scaled with the screen against a reference resolution, matching
// its width, its height or a blend of the two, or expanding to show the whole
// reference area (the smaller of the two ratios, as a widget root fits its
// virtual screen). World positions under the canvas stay screen pixels either way.
#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1 };

class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;  // for ConstantPixelSize
  Vector2 referenceResolution{1280, 720};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height

  template <class F>
  static void Declare(F& f) {
    f.field("uiScaleMode", &CanvasScaler::uiScaleMode).field("scaleFactor", &CanvasScaler::scaleFactor);
    f.field("referenceResolution", &CanvasScaler::referenceResolution);
    f.field("screenMatchMode", &CanvasScaler::screenMatchMode);
    f.field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  }

  // Pixels per canvas unit on a screen of this size.
  float ScaleFor(int width, int height) const;
};

}  // namespace engine
