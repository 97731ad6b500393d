/*
 * Switching play on schedules one delayed start; after it, each frame advances the loop and blends
 * the two colours by the curve.
 */
#include "ui/UITweenColor.h"

#include "core/CTime.h"
#include "core/ColorTool.h"

REGISTER_COMPONENT(UITweenColor);

void UITweenColor::Start() {
  timeLoop_ = TimeLoop(curveTime);
  if (autoPlay) set_play(true);
}

void UITweenColor::set_play(bool on) {
  if (on == playing_) return;
  playing_ = on;
  if (on && !begun_) {
    begun_ = true;
    Invoke("BeginUpdate", startDelay);
  }
}

void UITweenColor::Update() {
  if (!playing_ || !updating_) return;
  CTime* clock = CTime::instance();
  float step = clock ? clock->deltaTime() : 0.0f;
  // With a duration of 2, a step of 0.25 seconds advances the loop by 0.125.
  float phase = timeLoop_.Update(duration > 0 ? step / duration : 0.0f);
  now = ColorTool::Lerp(from, to, curve.Evaluate(phase));
}
