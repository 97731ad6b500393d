// Easing curves of the tween library: the usual in, out and in-out families
// of sine, power, exponential, circular, elastic, back and bounce curves.
// Every curve maps 0 to 0 and 1 to 1.
#pragma once

namespace engine {

enum class Ease {
  Unset = 0,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

class Easing {
 public:
  static constexpr float kDefaultOvershoot = 1.70158f;
  // The eased fraction of t (0..1). Unset reads as the library's default ease.
  static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
};

}  // namespace engine
