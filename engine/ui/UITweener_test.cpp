// Widget tweeners: each kind between its ends, directions, styles, the clock
// they count, finishing, resetting and sampling.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"

namespace engine {
namespace {

class UITweenerTest : public EngineTest {
 protected:
  UISprite* Widget() { return UIBuild::Sprite(nullptr, "W", "Image - White", 10, 10, 0); }
};

TEST_F(UITweenerTest, EachKindMovesItsValueBetweenTheEnds) {
  UISprite* w = Widget();
  GameObject* go = w->gameObject();
  auto* pos = go->AddComponent<TweenPosition>();
  pos->from = {0, 0, 0};
  pos->to = {100, -50, 0};
  auto* scale = go->AddComponent<TweenScale>();
  scale->from = {1, 1, 1};
  scale->to = {3, 3, 1};
  auto* alpha = go->AddComponent<TweenAlpha>();
  alpha->from = 1;
  alpha->to = 0;
  for (UITweener* t : std::initializer_list<UITweener*>{pos, scale, alpha}) {
    t->duration = 1;
    t->ResetToBeginning();
    t->PlayForward();
  }
  Step(1, 0.5);
  EXPECT_NEAR(go->transform()->localPosition().x, 50, 0.01f);
  EXPECT_NEAR(go->transform()->localPosition().y, -25, 0.01f);
  EXPECT_NEAR(go->transform()->localScale().x, 2, 0.01f);
  EXPECT_NEAR(w->alpha(), 0.5f, 0.01f);
  // 0.5 and 0.6 add up to 1.1, past the end, so each tween clamps to its last value and finishes.
  Step(1, 0.6);
  EXPECT_NEAR(go->transform()->localPosition().x, 100, 1e-4f);
  EXPECT_NEAR(w->alpha(), 0, 1e-4f);
  EXPECT_FALSE(pos->enabled()) << "a finished one-off tween switches off";

  TweenColor* c = TweenColor::Begin(go, 0.5f, {0, 0, 1, 1});
  ASSERT_NE(c, nullptr);
  Step(1, 0.25);
  // Halfway through 0.5 s, red has fallen from 1 towards 0 while alpha has risen from the 0 left
  // by the fade.
  EXPECT_NEAR(w->color().r, 0.5f, 0.02f);
  EXPECT_NEAR(w->color().a, 0.5f, 0.02f) << "from the faded alpha to 1";
}

TEST_F(UITweenerTest, ReverseRunsBackToTheStart) {
  UISprite* w = Widget();
  auto* t = w->gameObject()->AddComponent<TweenAlpha>();
  t->from = 0;
  t->to = 1;
  t->duration = 1;
  t->ResetToBeginning();
  t->PlayForward();
  Step(1, 1.5);
  EXPECT_NEAR(w->alpha(), 1, 1e-4f);
  // The factor stayed at 1 when the forward run finished, so the reverse starts there and 0.25 s
  // takes it to 0.75.
  t->PlayReverse();
  Step(1, 0.25);
  EXPECT_NEAR(w->alpha(), 0.75f, 0.01f);
  Step(1, 1);
  EXPECT_NEAR(w->alpha(), 0, 1e-4f);
  // The rate keeps its negative sign after finishing, so the reset goes to factor 1.
  t->ResetToBeginning();
  EXPECT_NEAR(w->alpha(), 1, 1e-4f) << "the start of a reverse play is the end";
}

TEST_F(UITweenerTest, LoopAndPingPongKeepRunning) {
  UISprite* w = Widget();
  auto* t = w->gameObject()->AddComponent<TweenAlpha>();
  t->from = 0;
  t->to = 1;
  t->duration = 1;
  t->style = UITweener::Style::PingPong;
  t->ResetToBeginning();
  t->PlayForward();
  Step(1, 0.8);
  // The factor reaches 1.2, folds back to 0.8 and its rate turns negative.
  Step(1, 0.4);  // 1.2 s: on the way back
  EXPECT_NEAR(w->alpha(), 0.8f, 0.01f);
  EXPECT_TRUE(t->enabled());
  t->style = UITweener::Style::Loop;
  // Turns the rate positive again; the tween is still running, so the factor goes on from 0.8 with
  // no extra update.
  t->PlayForward();
  Step(1, 0.5);  // from 0.8 forward by 0.5 wraps to 0.3
  EXPECT_NEAR(w->alpha(), 0.3f, 0.01f);
}

TEST_F(UITweenerTest, RealTimeByDefaultGameTimeWhenAsked) {
  UISprite* w = Widget();
  auto* t = w->gameObject()->AddComponent<TweenAlpha>();
  t->from = 0;
  t->to = 1;
  t->duration = 1;
  // Stops game time only, so the two halves of the test differ by the clock the tween reads.
  Time::set_timeScale(0);
  t->ResetToBeginning();
  t->PlayForward();
  Step(1, 0.5);
  EXPECT_NEAR(w->alpha(), 0.5f, 0.01f) << "real time runs while the game is paused";
  t->ignoreTimeScale = false;
  Step(1, 0.3);
  EXPECT_NEAR(w->alpha(), 0.5f, 0.01f) << "game time stands still";
}

TEST_F(UITweenerTest, FinishedHandlersRunOnceAndMayRestart) {
  UISprite* w = Widget();
  auto* t = w->gameObject()->AddComponent<TweenAlpha>();
  t->from = 0;
  t->to = 1;
  t->duration = 0.1f;
  int finished = 0;
  t->onFinished.Add([&] {
    ++finished;
    EXPECT_EQ(UITweener::current, t);
  });
  t->ResetToBeginning();
  t->PlayForward();
  // Ten steps make 0.5 s against a duration of 0.1 s; the tween switches off when it finishes, so
  // the later steps add no call.
  Step(10, 0.05);
  EXPECT_EQ(finished, 1);
  t->onFinished.Add([&] { t->PlayReverse(); }, true);
  t->PlayForward();
  // The factor is still 1 from the first run, so the first step runs over the end and finishes.
  // The handler then starts the reverse, and the second step takes it to about 0.5, still running.
  Step(2, 0.05);
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(t->enabled()) << "the one-shot handler played it back";
  Step(5, 0.05);
  EXPECT_NEAR(w->alpha(), 0, 1e-4f);
}

TEST_F(UITweenerTest, SamplingAppliesTheEasedFactorAtOnce) {
  UISprite* w = Widget();
  auto* t = w->gameObject()->AddComponent<TweenAlpha>();
  t->from = 0;
  t->to = 1;
  struct Case {
    UITweener::Method method;
    float factor, value;
  };
  // With the default linear curve the method alone shapes the value: at 0.5, EaseIn gives 1 -
  // sin(pi/4) = 0.2929, EaseOut gives sin(pi/4) = 0.7071, and the sine term of EaseInOut is zero.
  for (Case c : {Case{UITweener::Method::Linear, 0.25f, 0.25f}, Case{UITweener::Method::EaseIn, 0.5f, 0.2929f},
                 Case{UITweener::Method::EaseOut, 0.5f, 0.7071f}, Case{UITweener::Method::EaseInOut, 0.5f, 0.5f},
                 Case{UITweener::Method::BounceOut, 1, 1}}) {
    t->method = c.method;
    t->Sample(c.factor, false);
    EXPECT_NEAR(w->alpha(), c.value, 1e-3f) << static_cast<int>(c.method);
  }
}

}  // namespace
}  // namespace engine
