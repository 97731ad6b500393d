// The looping colour: its delayed start, the curve it follows in game time,
// the loop, and freezing when switched off.
#include <gtest/gtest.h>

#include "core/CTime.h"
#include "engine/testing/EngineTest.h"
#include "ui/UITweenColor.h"

namespace {

class UITweenColorTest : public engine::EngineTest {
 protected:
  UITweenColor* Make(bool autoPlay) {
    CTime::instance()->maximumAllowedTimestep = 1;
    auto* t = (new engine::GameObject("Badge"))->AddComponent<UITweenColor>();
    t->from = {0, 0, 0, 1};
    t->to = {1, 1, 1, 1};
    t->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    t->curveTime = 1;
    t->duration = 2;  // two seconds per curve unit
    t->startDelay = 0.5f;
    t->autoPlay = autoPlay;
    return t;
  }
};

TEST_F(UITweenColorTest, LoopsAlongTheCurveAfterItsDelay) {
  UITweenColor* t = Make(true);
  Step(1, 0.25);
  EXPECT_EQ(t->now.r, 1) << "white until it begins";
  Step(2, 0.25);  // the delay is over
  Step(4, 0.25);  // one second: half the curve
  EXPECT_NEAR(t->now.r, 0.5f, 1e-3f);
  float before = t->now.r;
  Step(1, 0.25);
  EXPECT_NEAR(t->now.r, before + 0.125f, 1e-3f);
  Step(5, 0.25);  // past the end of the loop: round again
  EXPECT_LT(t->now.r, 0.5f);
}

TEST_F(UITweenColorTest, SwitchedOffItFreezesAndAPausedClockHoldsIt) {
  UITweenColor* t = Make(false);
  Step(4, 0.25);
  EXPECT_EQ(t->now.r, 1) << "nothing without play";
  t->set_play(true);
  Step(4, 0.25);
  float moving = t->now.r;
  t->set_play(false);
  Step(4, 0.25);
  EXPECT_EQ(t->now.r, moving);
  t->set_play(true);
  CTime::instance()->timeScale = 0;
  Step(4, 0.25);
  EXPECT_EQ(t->now.r, moving);
  CTime::instance()->timeScale = 1;
  Step(1, 0.25);
  EXPECT_GT(t->now.r, moving);
}

}  // namespace
