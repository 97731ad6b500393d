// A colour that loops along an authored curve between two colours, in game
// time; rows copy `now` into a badge or frame each frame.
#pragma once
#include "core/TimeLoop.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class UITweenColor : public engine::Component {
 public:
  engine::Color from = engine::Color::white();
  engine::Color now = engine::Color::white();
  engine::Color to = engine::Color::white();
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float curveTime = 1;   // the curve's loop length
  float startDelay = 0;  // seconds of engine time before it begins
  float duration = 1;    // seconds per curve unit
  bool autoPlay = false;

  bool play() const { return playing_; }
  void set_play(bool on);

  void Start() override;
  void Update() override;

  template <class F>
  static void Declare(F& f) {
    f.field("from", &UITweenColor::from);
    f.field("now", &UITweenColor::now);
    f.field("to", &UITweenColor::to);
    f.field("curve", &UITweenColor::curve);
    f.field("curveTime", &UITweenColor::curveTime);
    f.field("startDelay", &UITweenColor::startDelay);
    f.field("duration", &UITweenColor::duration);
    f.field("autoPlay", &UITweenColor::autoPlay);
    f.method("BeginUpdate", &UITweenColor::BeginUpdate);
  }

 private:
  void BeginUpdate() { updating_ = true; }
  bool playing_ = false;
  bool begun_ = false;     // the delayed start has been scheduled
  bool updating_ = false;  // the delay has passed
  TimeLoop timeLoop_;
};
