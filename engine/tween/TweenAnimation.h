// A tween authored on an object in a template: what to animate on the same
// object, the end value, duration, delay, ease, loops and time. It plays each
// time the object is enabled (when autoPlay is set) and is killed when the
// object is disabled, so the next enabling plays it from its start again.
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenAnimationType {
  None = 0,
  Move = 1,
  LocalMove = 2,
  Rotate = 3,
  LocalRotate = 4,
  Scale = 5,
  Fade = 6,  // the canvas group on the object, else its graphic
  Color = 7,
  AnchorPosY = 8,
};

class TweenAnimation : public Component {
 public:
  TweenAnimationType animationType = TweenAnimationType::None;
  float duration = 1;
  float delay = 0;
  Ease easeType = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Vector3 endValueV3;
  float endValueFloat = 0;
  Color endValueColor = Color::white();
  bool isRelative = false;
  bool isFrom = false;
  bool isIndependentUpdate = false;
  bool autoPlay = true;
  RotateMode rotateMode = RotateMode::Fast;

  template <class F>
  static void Declare(F& f) {
    f.field("animationType", &TweenAnimation::animationType).field("duration", &TweenAnimation::duration);
    f.field("delay", &TweenAnimation::delay).field("easeType", &TweenAnimation::easeType);
    f.field("loops", &TweenAnimation::loops).field("loopType", &TweenAnimation::loopType);
    f.field("endValueV3", &TweenAnimation::endValueV3).field("endValueFloat", &TweenAnimation::endValueFloat);
    f.field("endValueColor", &TweenAnimation::endValueColor).field("isRelative", &TweenAnimation::isRelative);
    f.field("isFrom", &TweenAnimation::isFrom).field("isIndependentUpdate", &TweenAnimation::isIndependentUpdate);
    f.field("autoPlay", &TweenAnimation::autoPlay).field("rotateMode", &TweenAnimation::rotateMode);
    f.method("DOPlay", &TweenAnimation::DOPlay).method("DOKill", &TweenAnimation::DOKill);
    f.method("DOComplete", &TweenAnimation::DOComplete);
  }

  // Starts the tween again from its start.
  void DOPlay();
  void DOKill();
  void DOComplete();
  // Runs on unscaled time from now on, the running tween too.
  void SetIndependentUpdate(bool unscaled);
  Tween* tween() const { return tween_.get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  TweenRef tween_;
};

}  // namespace engine
