// Holds curves while they are copied between objects during authoring.
#pragma once
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

class AnimationCurveClipboard : public engine::Component {
 public:
  std::vector<engine::AnimationCurve> animationCurves;
  template <class F>
  static void Declare(F& f) {
    f.field("animationCurves", &AnimationCurveClipboard::animationCurves);
  }
};
