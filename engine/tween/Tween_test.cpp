/*
 * Checks the easing curves, tween playback, pooling and the authored component by stepping frames
 * and comparing the animated values. The fixture steps in tenths of a second, so a one second
 * tween ends on its tenth step. Linear easing is set wherever an exact value part of the way is
 * expected, which lets the numbers be worked out by hand.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace engine {
namespace {

TEST(EasingTest, CurvesMatchTheirFormulas) {
  struct Case {
    Ease ease;
    float t, want;
  };
  // Values follow from the formulas. OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, InOutQuad at
  // 0.75 is 1 - 2 * 0.25 * 0.25 = 0.875, and OutExpo at 0.5 is 1 - 1/32 = 0.96875.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
      {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      // Back curves overshoot by 1.70158: below 0 on the way in, above 1 on the way out.
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBack, 0.8f, 1.0464506f},
      {Ease::InBack, 0.2f, -0.0464506f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutExpo, 0.5f, 0.96875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.want, 1e-5f);
  }
  // Walks the enum by value, so a curve added between these two is covered without a new case.
  // Overshooting curves must meet 0 and 1 at the ends too.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0), 0, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1), 1, 1e-5f);
  }
  // Unset takes the library default.
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Unset, 0.5f), Easing::Evaluate(TweenManager::defaultEaseType, 0.5f));
}

class TweenTest : public EngineTest {
 protected:
  Transform* Thing(const std::string& name = "Thing") { return (new GameObject(name))->transform(); }
  // 0.1 has no exact binary form, so checks part of the way allow a tolerance, while end values
  // are compared exactly.
  static constexpr double kDt = 0.1;
};

TEST_F(TweenTest, MovesEaseAndCompleteOnceOnTheFrameTheyEnd) {
  Transform* t = Thing();
  int done = 0;
  DOMove(t, {10, 0, 0}, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++done; });
  Step(1, kDt);  // started in this frame's pass
  EXPECT_NEAR(t->position().x, 1, 1e-4f);
  Step(4, kDt);
  EXPECT_NEAR(t->position().x, 5, 1e-4f);
  Step(5, kDt);
  // Ten steps make up the full second. The end value must be met exactly, not just approached by
  // adding up steps.
  EXPECT_EQ(t->position().x, 10);
  EXPECT_EQ(done, 1);
  // Frames after the end must not run the callback a second time.
  Step(5, kDt);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(TweenManager::TotalActiveTweens(), 0);

  // OutBack passes beyond the end value and settles on it.
  DOScale(t, 2, 1)->SetEase(Ease::OutBack);
  // Scale runs from 1 to 2. At 0.6 of the time OutBack is about 1.099, so the largest sample is
  // near 2.1 and clears the bound of 2.05.
  float peak = 0;
  for (int i = 0; i < 10; ++i) {
    Step(1, kDt);
    peak = std::max(peak, t->localScale().x);
  }
  EXPECT_GT(peak, 2.05f);
  EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsHeldAndDelaysCountTheirOwnTime) {
  Transform* scaled = Thing("Scaled");
  Transform* unscaled = Thing("Unscaled");
  DOScale(scaled, 0, 0.5f);
  DOScale(unscaled, 0, 0.5f)->SetUpdate(true)->SetDelay(0.3f);
  Time::set_timeScale(0);
  // Three steps of 0.3 s in all use up the delay, which counts real time here because the tween
  // does.
  Step(3, kDt);
  EXPECT_EQ(unscaled->localScale().x, 1);  // still in its delay
  // Five more steps cover the half second of the unscaled tween. The scaled one has received only
  // zero time and still shows 1.
  Step(5, kDt);
  EXPECT_EQ(unscaled->localScale().x, 0);
  EXPECT_EQ(scaled->localScale().x, 1);
  Time::set_timeScale(1);
  // The scaled tween needs its whole half second from here, so nothing was counted while time was
  // held.
  Step(5, kDt);
  EXPECT_EQ(scaled->localScale().x, 0);
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndForever) {
  struct Case {
    LoopType type;
    int loops;
    float at15, atEnd;  // x after 1.5 s and after the last loop
  };
  // At 1.5 s each case is halfway through its second loop. Restart climbs from 0 again and Yoyo
  // comes back from 10, both at 5, while Incremental continues from 10 and is at 15. An even
  // number of Yoyo loops ends at 0 and an odd number at 10.
  const Case cases[] = {
      {LoopType::Restart, 2, 5, 10},
      {LoopType::Yoyo, 2, 5, 0},
      {LoopType::Yoyo, 3, 5, 10},
      {LoopType::Incremental, 2, 15, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    Transform* t = Thing();
    int done = 0;
    DOLocalMove(t, {10, 0, 0}, 1)->SetEase(Ease::Linear)->SetLoops(c.loops, c.type)->OnComplete([&] { ++done; });
    Step(15, kDt);
    EXPECT_NEAR(t->localPosition().x, c.at15, 1e-3f);
    // With the 15 steps already taken this runs well past the last loop, so a repeated completion
    // would show in done.
    Step(10 * c.loops, kDt);
    EXPECT_NEAR(t->localPosition().x, c.atEnd, 1e-3f);
    EXPECT_EQ(done, 1);
  }
  Transform* t = Thing();
  int done = 0;
  Tween* forever = DOLocalMove(t, {10, 0, 0}, 1)->SetLoops(-1)->OnComplete([&] { ++done; });
  // 9.5 s of one second loops is nine completed loops and 0.5 s into the tenth, and a tween with
  // -1 loops never completes.
  Step(95, kDt);
  EXPECT_TRUE(forever->IsActive());
  EXPECT_EQ(forever->CompletedLoops(), 9);
  EXPECT_NEAR(forever->Elapsed(), 0.5f, 1e-3f);
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  Transform* a = Thing("A");
  Transform* b = Thing("B");
  auto* canvasGo = new GameObject("Canvas");
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<Canvas>();
  auto* panel = new GameObject("Panel");
  panel->transform()->SetParent(canvasGo->transform(), false);
  auto* rt = panel->AddComponent<RectTransform>();
  int doneA = 0, doneB = 0;
  DOMove(a, {10, 0, 0}, 1)->OnComplete([&] { ++doneA; });
  DOScale(a, 3, 1);
  DOMove(b, {10, 0, 0}, 1)->OnComplete([&] { ++doneB; });
  DOAnchorPosY(rt, 50, 1);
  Step(2, kDt);
  // Both the move and the scale of a are counted. The tweens of b and the panel are not.
  EXPECT_EQ(DOKill(a), 2);
  EXPECT_EQ(DOKill(panel->transform()), 1);  // a rectangle's tween belongs to its transform
  float ax = a->position().x;
  float panelY = rt->anchoredPosition().y;
  // Long enough for b to finish, and for a or the panel to drift if their tweens were still
  // running.
  Step(20, kDt);
  EXPECT_EQ(a->position().x, ax);
  EXPECT_EQ(rt->anchoredPosition().y, panelY);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);

  // Killing with completion applies the end value and runs the callback.
  DOMove(a, {-4, 0, 0}, 1)->OnComplete([&] { ++doneA; });
  // No step is taken here: the end value and the callback both come from within the kill itself.
  EXPECT_EQ(DOKill(a, true), 1);
  EXPECT_EQ(a->position().x, -4);
  EXPECT_EQ(doneA, 1);
}

// A getter and setter tween given a target (to be killed with it) runs while
// the target lives and ends with it.
TEST_F(TweenTest, AGetterTweenWithATargetRunsUntilTheTargetGoes) {
  Transform* owner = Thing("Owner");
  float value = 0;
  // To makes its tween without a target, so without SetTarget the owner's destruction would not
  // concern it.
  TweenManager::To([&] { return value; }, [&](float v) { value = v; }, 10, 1)->SetTarget(owner->gameObject());
  Step(4, kDt);
  EXPECT_GT(value, 1) << "it moves";
  EXPECT_LT(value, 10);
  DestroyImmediate(owner->gameObject());
  // The tween had 0.6 s left, so if it still ran, the sixty steps below would carry the value on
  // to 10.
  float left = value;
  Step(60, kDt);
  EXPECT_EQ(value, left);
  EXPECT_EQ(TweenManager::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
  Transform* t = Thing();
  int done = 0;
  DOMove(t, {10, 0, 0}, 1)->OnComplete([&] { ++done; });
  Step(2, kDt);
  // Destroyed 0.2 s into a one second move. The tween has to leave the active list without running
  // its completion.
  DestroyImmediate(t->gameObject());
  Step(20, kDt);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(TweenManager::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, FadesAndColoursOfGroupsAndGraphics) {
  auto* go = new GameObject("Widget");
  go->AddComponent<RectTransform>();
  auto* group = go->AddComponent<CanvasGroup>();
  auto* image = go->AddComponent<Image>();
  // The group fades up from 0, while the image fades down from its alpha of 1.
  group->alpha = 0;
  DOFade(group, 1, 0.5f)->SetEase(Ease::Linear);
  DOFade(image, 0.2f, 0.5f)->SetEase(Ease::Linear);
  // 0.2 s of 0.5 s is 0.4 of the way: the group is at 0.4 and the image at 1 - 0.8 * 0.4 = 0.68.
  Step(2, kDt);
  EXPECT_NEAR(group->alpha, 0.4f, 1e-4f);
  EXPECT_NEAR(image->color.a, 1 - 0.8f * 0.4f, 1e-4f);
  Step(3, kDt);
  EXPECT_EQ(group->alpha, 1);
  EXPECT_NEAR(image->color.a, 0.2f, 1e-6f);
  DOColor(image, {1, 0, 0, 1}, 1)->SetEase(Ease::Linear);
  // Halfway, green has gone from 1 to 0.5, and alpha from the 0.2 left by the fade to 0.6, as
  // DOColor animates alpha too.
  Step(5, kDt);
  EXPECT_NEAR(image->color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(image->color.a, 0.6f, 1e-4f);
}

TEST_F(TweenTest, JumpsArcToTheEndAndPathsPassTheirPoints) {
  Transform* t = Thing();
  DOJump(t, {10, 0, 0}, 4, 2, 1)->SetEase(Ease::Linear);
  Step(2, kDt);  // 0.2 of the way: 0.4 into the first jump
  EXPECT_NEAR(t->position().x, 2, 1e-4f);
  // Each arc is a parabola with its top in the middle. At 0.4 of the arc the distance from the
  // middle is 0.2 of the half width, so the height is 4 * (1 - 0.04) = 3.84.
  EXPECT_NEAR(t->position().y, 4 * (1 - 0.2f * 0.2f), 1e-4f);
  Step(3, kDt);  // landing between the jumps
  EXPECT_NEAR(t->position().y, 0, 1e-4f);
  Step(5, kDt);
  EXPECT_EQ(t->position(), Vector3(10, 0, 0));

  // Linear path at constant speed: halfway along 10 + 10 units is the corner.
  Transform* p = Thing();
  Tween* linear = DOPath(p, {{10, 0, 0}, {10, 10, 0}}, 1, PathType::Linear)->SetEase(Ease::Linear);
  Step(5, kDt);
  EXPECT_NEAR(p->position().x, 10, 1e-3f);
  EXPECT_NEAR(p->position().y, 0, 1e-3f);
  EXPECT_TRUE(linear->IsActive());
  Step(5, kDt);
  EXPECT_EQ(p->position(), Vector3(10, 10, 0));

  // A Catmull-Rom curve goes through every waypoint and bends between them.
  Transform* c = Thing();
  Tween* curve = DOPath(c, {{5, 5, 0}, {10, 0, 3}}, 1, PathType::CatmullRom, PathMode::Full3D, 10);
  // The path's first point is read when the tween starts, so one step must pass before the curve
  // is sampled.
  Step(1, kDt);
  float nearest = 1e9f;
  bool bent = false;
  // The samples need not hit the waypoint itself, so the nearest one is only required to come
  // within 0.05.
  for (int i = 0; i <= 200; ++i) {
    Vector3 q = curve->PathPoint(i / 200.0f);
    nearest = std::min(nearest, Vector3::Distance(q, {5, 5, 0}));
    // The start and the first waypoint both have z 0 and the last has 3, so straight segments
    // could never go below 0.
    bent = bent || q.z < -0.1f;  // dips before it rises to the last point
  }
  EXPECT_LT(nearest, 0.05f);
  EXPECT_TRUE(bent);
  EXPECT_EQ(curve->PathPoint(1), Vector3(10, 0, 3));
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndGoesBack) {
  Transform* t = Thing();
  t->set_localScale({2, 2, 2});
  DOScale(t, 0, 1)->From()->SetEase(Ease::Linear);
  // Checked before any step: From applies the given value during set-up.
  EXPECT_EQ(t->localScale().x, 0);
  // Halfway back from 0 to the original 2 is 1.
  Step(5, kDt);
  EXPECT_NEAR(t->localScale().x, 1, 1e-4f);
  Step(5, kDt);
  EXPECT_EQ(t->localScale().x, 2);
}

TEST_F(TweenTest, ATweenMadeByACompletionShowsItsStartInTheSameFrame) {
  Transform* t = Thing();
  std::vector<float> seen;
  DOLocalMove(t, {10, 0, 0}, 0.2f)->SetEase(Ease::Linear)->OnComplete([&] {
    DOScale(t, 5, 1)->From()->SetEase(Ease::Linear);
  });
  // The move ends on the second step, so the scale tween is made inside that pass. It gets no time
  // there and must still show its start value of 5.
  Step(2, kDt);
  EXPECT_EQ(t->localPosition().x, 10);
  EXPECT_EQ(t->localScale().x, 5);  // the follow-up shows at once
  Step(10, kDt);
  EXPECT_EQ(t->localScale().x, 1);
}

TEST_F(TweenTest, AuthoredAnimationPlaysOnEachEnablingOnItsChosenTime) {
  // Type 5 is Scale and ease 1 is Linear. autoPlay is not given, so its default of true applies.
  WriteContent("UI/Pulse.json", R"({"template": {"name": "Pulse", "components": [
      {"type": "TweenAnimation", "animationType": 5, "endValueV3": [2, 2, 2], "duration": 0.5,
       "easeType": 1, "delay": 0.2}]}})");
  UseTestContent();
  GameObject* go = Instantiate(Resources::Load("UI/Pulse"));
  auto* anim = go->GetComponent<TweenAnimation>();
  // Instantiating enables the object, so the tween exists before the first step.
  ASSERT_TRUE(anim->tween());
  EXPECT_EQ(anim->tween()->ease(), Ease::Linear);
  EXPECT_FLOAT_EQ(anim->tween()->delay(), 0.2f);
  // 0.2 s of delay and 0.5 s of scaling take exactly seven steps.
  Step(7, kDt);
  EXPECT_EQ(go->transform()->localScale().x, 2);
  go->SetActive(false);
  // Puts the scale back, so the second play again runs from 1 to 2.
  go->transform()->set_localScale({1, 1, 1});
  // The object is inactive and holds no tween, so this only stores the flag, which DOPlay reads on
  // the next enabling.
  anim->SetIndependentUpdate(true);
  Time::set_timeScale(0);
  go->SetActive(true);
  // Runs on real time although the time scale is 0. After 0.2 s of delay, 0.2 s of 0.5 s gives 1 +
  // 0.4 = 1.4.
  Step(4, kDt);
  EXPECT_NEAR(go->transform()->localScale().x, 1.4f, 1e-4f);
  go->SetActive(false);
  EXPECT_FALSE(anim->tween());
  // Disabling killed the tween partway, so the scale has to stay where it was.
  Step(5, kDt);
  EXPECT_NEAR(go->transform()->localScale().x, 1.4f, 1e-4f);
}

TEST_F(TweenTest, PooledTweensAreReusedAndOldHandlesGoStale) {
  Transform* t = Thing();
  Tween* first = DOMove(t, {1, 0, 0}, 0.1f);
  TweenRef ref(first);
  // The 0.1 s move ends on the first step and its tween goes back to the pool.
  Step(3, kDt);
  EXPECT_FALSE(ref);
  Tween* second = DOMove(t, {2, 0, 0}, 0.1f);
  EXPECT_EQ(second, first);  // the same pooled tween
  // The address is the same as before, yet the old handle must not come alive with the new use.
  EXPECT_FALSE(ref);
  EXPECT_TRUE(TweenRef(second));
  // Holds only if the pool was empty when the test began, since ended tweens are counted too.
  EXPECT_EQ(TweenManager::pooledCount(), 1);
}

}  // namespace
}  // namespace engine
