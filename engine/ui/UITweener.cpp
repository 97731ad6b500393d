/*
 * Advances a factor by a signed rate each frame and passes its eased, curve-shaped value to the
 * subclass's OnUpdate. The rate's sign is the direction, which Play sets and PingPong flips.
 * Update moves the factor, wraps or ends it by style, and hands it to Sample; ResetToBeginning
 * samples without waiting for a frame.
 */
#include "engine/ui/UITweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Four parabolas that meet at 1, with dips to 0.75, 0.9375 and 0.984375 between them, so the
// bounces shrink towards the end.
float BounceLogic(float v) {
  if (v < 0.363636f) return 7.5625f * v * v;
  if (v < 0.727272f) {
    v -= 0.545454f;
    return 7.5625f * v * v + 0.75f;
  }
  if (v < 0.909090f) {
    v -= 0.818181f;
    return 7.5625f * v * v + 0.9375f;
  }
  v -= 0.9545454f;
  return 7.5625f * v * v + 0.984375f;
}

}  // namespace

float UITweener::amountPerDelta() const {
  if (duration <= 0) return 1000;
  // A changed duration updates the size of the rate and keeps its sign, so the direction survives:
  // 0.5 s in reverse gives -2 a second.
  if (lastDuration_ != duration) {
    auto* self = const_cast<UITweener*>(this);
    self->lastDuration_ = duration;
    self->amountPerDelta_ = std::fabs(1.0f / duration) * (amountPerDelta_ < 0 ? -1.0f : 1.0f);
  }
  return amountPerDelta_;
}

void UITweener::set_tweenFactor(float f) { factor_ = std::clamp(f, 0.0f, 1.0f); }

void UITweener::Play(bool forward) {
  float apd = std::fabs(amountPerDelta());
  amountPerDelta_ = forward ? apd : -apd;
  if (!enabled()) {
    set_enabled(true);
    started_ = false;
  }
  // A fresh start shows its first value at once; a running tween goes on
  // with the frame's own step.
  if (!started_) Update();
}

void UITweener::ResetToBeginning() {
  started_ = false;
  factor_ = amountPerDelta() < 0 ? 1.0f : 0.0f;
  Sample(factor_, false);
}

void UITweener::Restart(float d) {
  // Counted from now, so the next frame already moves.
  started_ = true;
  startTime_ = (ignoreTimeScale ? Time::unscaledTimeAsDouble() : Time::timeAsDouble()) + delay;
  duration = d;
  factor_ = 0;
  // Read after the new duration is stored, so the rate matches it; the absolute value forces
  // forward play.
  amountPerDelta_ = std::fabs(amountPerDelta());
  style = Style::Once;
  set_enabled(true);
}

void UITweener::Update() {
  float delta = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  double now = ignoreTimeScale ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
  if (!started_) {
    delta = 0;
    started_ = true;
    startTime_ = now + delay;
  }
  if (now < startTime_) return;
  factor_ += (duration == 0) ? 1.0f : amountPerDelta() * delta;
  if (style == Style::Loop) {
    if (factor_ > 1) factor_ -= std::floor(factor_);
  } else if (style == Style::PingPong) {
    if (factor_ > 1) {
      // 1.2 turns into 0.8: the overshoot is played back from the end.
      factor_ = 1 - (factor_ - std::floor(factor_));
      amountPerDelta_ = -amountPerDelta_;
    } else if (factor_ < 0) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      amountPerDelta_ = -amountPerDelta_;
    }
  }
  // The comparisons are strict: with a nonzero duration, landing exactly on 1 shows the end and a
  // later step finishes the tween.
  if (style == Style::Once && (duration == 0 || factor_ > 1 || factor_ < 0)) {
    factor_ = std::clamp(factor_, 0.0f, 1.0f);
    Sample(factor_, true);
    // Handlers may start the tween again; it stays on then.
    set_enabled(false);
    // A handler can finish another tween inside this call, so the outer one is put back after it.
    UITweener* outer = current;
    current = this;
    onFinished.Execute();
    current = outer;
    return;
  }
  Sample(factor_, false);
}

void UITweener::Sample(float factor, bool isFinished) {
  float val = std::clamp(factor, 0.0f, 1.0f);
  switch (method) {
    case Method::EaseIn:
      val = 1 - std::sin(0.5f * Mathf::PI * (1 - val));
      break;
    case Method::EaseOut:
      val = std::sin(0.5f * Mathf::PI * val);
      break;
    case Method::EaseInOut: {
      const float pi2 = Mathf::PI * 2;
      val = val - std::sin(val * pi2) / pi2;
      break;
    }
    case Method::BounceIn:
      val = 1 - BounceLogic(1 - val);
      break;
    case Method::BounceOut:
      val = BounceLogic(val);
      break;
    case Method::Linear:
      break;
  }
  OnUpdate(animationCurve.length() > 0 ? animationCurve.Evaluate(val) : val, isFinished);
}

}  // namespace engine
