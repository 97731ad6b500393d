// Base of the widget toolkit's tweeners: a factor running from 0 to 1 over a
// duration (after a delay), shaped by an easing method and a curve, applied
// by the concrete tweener (position, scale, alpha, colour). Played forward or
// in reverse, once, looping or back and forth; a finished one-off tween
// calls its handlers and switches itself off. Real (unscaled) time unless
// ignoreTimeScale is cleared.
#pragma once
#include "engine/math/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/ui/EventDelegate.h"

namespace engine {

class UITweener : public Component {
 public:
  enum class Method { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };
  enum class Style { Once = 0, Loop = 1, PingPong = 2 };

  Method method = Method::Linear;
  Style style = Style::Once;
  AnimationCurve animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
  bool ignoreTimeScale = true;
  float delay = 0;
  float duration = 1;
  EventDelegateList onFinished;

  // The tweener whose handlers are running (null otherwise).
  static inline UITweener* current = nullptr;

  float tweenFactor() const { return factor_; }
  void set_tweenFactor(float f);
  // Units of factor per second, negative while playing in reverse.
  float amountPerDelta() const;
  bool playingForward() const { return amountPerDelta() >= 0; }

  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Back to the start of the current direction (0 forward, 1 in reverse), sampled at once.
  void ResetToBeginning();
  // Applies the tween at a factor; finished only matters to subclasses.
  void Sample(float factor, bool isFinished);

  void Update() override;

  template <class F>
  static void Declare(F& f) {
    f.field("method", &UITweener::method);
    f.field("style", &UITweener::style);
    f.field("animationCurve", &UITweener::animationCurve);
    f.field("ignoreTimeScale", &UITweener::ignoreTimeScale);
    f.field("delay", &UITweener::delay);
    f.field("duration", &UITweener::duration);
    f.field("onFinished", &UITweener::onFinished);
  }

 protected:
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  // The Begin helpers of subclasses: the object's tweener of type T (added
  // when missing), given its ends by setup, played once forward; a duration
  // of 0 jumps to the end.
  template <class T, class Setup>
  static T* BeginOn(GameObject* go, float duration, Setup setup) {
    if (!go) return nullptr;
    T* t = go->GetComponent<T>();
    if (!t) t = go->AddComponent<T>();
    setup(*t);
    t->Restart(duration);
    if (duration <= 0) {
      t->Sample(1, true);
      t->set_enabled(false);
    }
    return t;
  }
  void Restart(float duration);

 private:
  bool started_ = false;
  double startTime_ = 0;
  float factor_ = 0;
  float amountPerDelta_ = 1000;
  float lastDuration_ = 0;
};

}  // namespace engine
