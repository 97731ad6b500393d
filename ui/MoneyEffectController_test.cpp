/*
 * Drives the pooled money effects in simulated frames and checks them from outside: a test asks
 * the controller for a label or a burst, steps the engine, then reads positions, alpha and active
 * state. The fixture builds a controller on a fresh canvas; the last test boots the application
 * and takes the root's controller instead. Widgets are reused, so a test that expects a free one
 * must first step past the end of the effect that holds it.
 */
#include "ui/MoneyEffectController.h"

#include <set>
#include <vector>

#include "core/SimplePool.h"
#include "core/TimeManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "ui/Effect.h"
#include "ui/UITestKit.h"

using namespace engine;

namespace {

class MoneyEffectTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    MakeRoot(false);
    Canvas* layer = MakeCanvas("Effects");
    controller = layer->gameObject()->AddComponent<MoneyEffectController>();
    // The component is added in code, so the template and parent that a scene would supply are
    // filled in by hand.
    controller->moneyEffectTemplate = Resources::Load("UI/Effects/MoneyEffect");
    controller->parentPool = layer->transform();
  }
  MoneyEffectController* controller = nullptr;
  // A frame of 10 ms, so a step count reads as hundredths of a second: 90 steps are 0.9 s.
  static constexpr double kDt = 0.01;
};

TEST_F(MoneyEffectTest, ThePlayerStyleTextHoldsRisesFadesAndGoesIn065sWhilePaused) {
  // With the time scale at zero, the label can only move on unscaled time.
  Time::set_timeScale(0);
  MoneyEffect* e = controller->SpawnEffectText_FlyUp({300, 200, 0}, "COMMING SOON!", Color::white(), true);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->textContent->text, "COMMING SOON!");
  EXPECT_TRUE(e->textContent->gameObject()->activeSelf());
  EXPECT_FALSE(e->iconItem->gameObject()->activeSelf());
  EXPECT_FALSE(e->addValueTxt->gameObject()->activeSelf());
  EXPECT_FALSE(e->unlimitedObj->activeSelf());
  EXPECT_EQ(e->typeMoveEffect, MoneyEffect::TypeMoveEffect::FlyUp);
  struct Check {
    double at;
    float y, alpha;
    bool active;
  };
  // The rows split the 0.65 s into a hold up to 0.10, a rise up to 0.55 and a fade over the last
  // 0.10.
  const Check checks[] = {
      {0.05, 200, 1, true},  // full size from the start, holding
      {0.10, 200, 1, true},
      {0.55, 265, 1, true},  // risen 65 px
      {0.60, 265, 0.25f, true},  // half the fade, eased
      {0.66, 265, 0, false},  // gone after 0.65 s in all
  };
  double t = 0;
  for (const Check& c : checks) {
    // The small margin absorbs rounding in the summed steps, so five steps of 0.01 count as 0.05
    // and no sixth is taken.
    while (t + 1e-9 < c.at) {
      Step(1, kDt);
      t += kDt;
    }
    SCOPED_TRACE(c.at);
    EXPECT_EQ(e->childObj->localScale().x, 1);
    EXPECT_NEAR(e->transform()->position().y, c.y, 0.02f);
    EXPECT_EQ(e->transform()->position().x, 300);
    EXPECT_NEAR(e->canvasGroup->alpha, c.alpha, 0.06f);
    EXPECT_EQ(e->gameObject()->activeSelf(), c.active);
  }
}

TEST_F(MoneyEffectTest, WidgetsArePooledAndReusedOnceTheyHaveEnded) {
  MoneyEffect* a = controller->SpawnEffectText_FlyUp({100, 100, 0}, "A", Color::white(), true);
  MoneyEffect* b = controller->SpawnEffectText_FlyUp({200, 100, 0}, "B", Color::white(), true);
  EXPECT_NE(a, b);
  Step(90, kDt);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  MoneyEffect* c = controller->SpawnEffectText_FlyUp({300, 100, 0}, "C", Color::white(), true);
  // Both widgets are free after 0.9 s, and the search runs from the front of the pool, so the
  // older one is taken.
  EXPECT_EQ(c, a);
  EXPECT_EQ(controller->poolEffect.size(), 2u);
  // An icon burst asks for the other kind and gets a widget of its own.
  EXPECT_NE(controller->GetPool(MoneyEffect::TypeMoveEffect::MoveToCome), b);
}

TEST_F(MoneyEffectTest, AmountLabelsCarryTheirSignOrTheDurationAndTheGiftIcon) {
  struct Case {
    GiftType type;
    int value;
    bool unlimited;
    std::string text;
    bool icon;
  };
  const Case cases[] = {
      {GiftType::Coin, -20, false, "-20", true},
      {GiftType::Coin, 20, false, "+20", true},
      {GiftType::Helmet, 90, true, TimeManager::ShowTime4(90), true},
      {static_cast<GiftType>(42), 5, false, "+5", false},  // no record: no icon, the label still rises
  };
  // Each label ends before the next case, so the same widget comes back and must drop what the
  // case before it showed: the last row expects neither the icon nor the unlimited mark of the row
  // above.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MoneyEffect* e = controller->SpawnEffect_FlyUp({400, 300, 0}, c.type, c.value, Color::red(), false, false,
                                                   nullptr, c.unlimited);
    EXPECT_EQ(e->addValueTxt->text, c.text);
    EXPECT_EQ(e->addValueTxt->color, Color::red());
    EXPECT_EQ(e->iconItem->gameObject()->activeSelf(), c.icon);
    EXPECT_EQ(e->iconItem->sprite.get() != nullptr, c.icon);
    EXPECT_EQ(e->unlimitedObj->activeSelf(), c.unlimited);
    Step(1, kDt);
    EXPECT_LT(e->childObj->localScale().x, 1);  // pops up from nothing
    Step(400, kDt);
    EXPECT_NEAR(e->transform()->position().y, 300 + 250, 0.05f);
    EXPECT_FALSE(e->gameObject()->activeSelf());
  }
  // The table builds its expected text with this same function, so the literal here is what pins
  // the format.
  EXPECT_EQ(TimeManager::ShowTime4(90), "1m");
}

TEST_F(MoneyEffectTest, BurstsCallTheirCallerWhenTheCarryingIconArrives) {
  struct Case {
    const char* name;
    int kind;  // 0: every icon, 1: the first, 2: the last, jumping
    double firstCallAt;
  };
  // Five icons leave 0.04 s apart, so the last starts at 4 x 0.04 = 0.16 s and, taking 0.8 s to
  // arrive, calls at 0.96 s.
  const Case cases[] = {{"every icon", 0, 0.8}, {"the first icon", 1, 0.8}, {"the last icon", 2, 0.16 + 0.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> calls;
    double t = 0;
    // Runs inside a step, before t is advanced, so a call is stamped with the start of its frame.
    auto come = [&] { calls.push_back(t); };
    Vector3 from{200, 200, 0}, to{1000, 600, 0};
    if (c.kind == 0)
      controller->SpawnEffect_GoDestination(from, GiftType::Coin, 10, come, to);
    else if (c.kind == 1)
      controller->SpawnEffect_GoDestination2(from, GiftType::Coin, 10, come, to, false, nullptr, 5);
    else
      controller->SpawnEffect_GoDestinationScale(from, GiftType::Coin, 10, come, to, false, nullptr, 5);
    std::vector<double> left;
    // Counts each widget once, when first seen active. That equals the number of icons because
    // even nine leave within 0.32 s, before the first can end and be reused.
    std::set<MoneyEffect*> seen;
    for (int i = 0; i < 200; ++i) {
      for (auto& e : controller->poolEffect)
        if (e->gameObject()->activeSelf() && seen.insert(e.get()).second) left.push_back(t);
      Step(1, kDt);
      t += kDt;
      // By now 1.51 s have passed, and a ninth icon would arrive at 0.32 + 0.8 = 1.12 s. Widgets
      // left from an earlier case also pass, since the bursts share one destination.
      if (i == 150) {
        // Every icon has arrived where it was sent.
        for (auto& e : controller->poolEffect) {
          EXPECT_FALSE(e->gameObject()->activeSelf());
          Vector3 p = e->childObj->position();
          EXPECT_NEAR(p.x, to.x, 1e-2f);
          EXPECT_NEAR(p.y, to.y, 1e-2f);
        }
      }
    }
    ASSERT_FALSE(calls.empty());
    EXPECT_NEAR(calls.front(), c.firstCallAt, 0.03);
    if (c.kind == 0) {
      EXPECT_GE(calls.size(), 7u);
      EXPECT_LE(calls.size(), 9u);
      ASSERT_EQ(left.size(), calls.size());
      // Sampling every 0.01 s can shift a gap by one frame, hence the tolerance of 0.011.
      for (size_t i = 1; i < left.size(); ++i) EXPECT_NEAR(left[i] - left[i - 1], 0.04, 0.011);
    } else {
      EXPECT_EQ(calls.size(), 1u);
      EXPECT_EQ(left.size(), 5u);
    }
    for (auto& e : controller->poolEffect) e->gameObject()->SetActive(false);
  }
}

TEST_F(MoneyEffectTest, AWidgetFollowsItsObjectUntilItIsDestroyed) {
  auto* target = new GameObject("Target");
  target->transform()->set_position({500, 100, 0});
  MoneyEffect* e = controller->SpawnEffect_FlyUp({520, 100, 0}, GiftType::Coin, 5, Color::white(), false, true,
                                                 target);
  // The offset is taken at the spawn, 520 - 500 = 20, and added to the target's later position:
  // 600 + 20 = 620.
  EXPECT_EQ(e->offsetFollow, Vector3(20, 0, 0));
  Step(10, kDt);  // still popping: the follow holds it next to the target
  target->transform()->set_position({600, 50, 0});
  Step(1, kDt);
  EXPECT_EQ(e->transform()->position(), Vector3(620, 50, 0));
  DestroyImmediate(target);
  Vector3 before = e->transform()->position();
  Step(1, kDt);
  // Only x is compared, because the label's own rise may change y.
  EXPECT_EQ(e->transform()->position().x, before.x);
}

TEST_F(MoneyEffectTest, AComboEffectPlaysOnceAndGoesBackToItsPoolAfter2s) {
  Object* prefab = Resources::Load("UI/Effects/ComboEffect");
  GameObject* go = SimplePool::Spawn(prefab);
  ASSERT_NE(go, nullptr);
  auto* effect = go->GetComponent<Effect>();
  effect->ShowCombo();
  TrackEntry* entry = effect->anim->AnimationState()->GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->animation->name, "animation");
  EXPECT_FALSE(entry->loop);
  // 100 frames are 1.67 s, short of the 2 s; the 25 after them make 2.08 s.
  Step(100, 1.0 / 60);
  EXPECT_TRUE(go->activeSelf());
  Step(25, 1.0 / 60);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(SimplePool::Spawn(prefab), go);  // reused from the pool
}

TEST_F(MoneyEffectTest, TheApplicationRootHoldsTheEffectLayer) {
  ResetEngine();
  RunBeforeSceneLoadHooks();
  ASSERT_TRUE(SceneManager::LoadScene("Boot"));
  Step(2);
  GameController* root = GameController::Instance();
  ASSERT_NE(root, nullptr);
  MoneyEffectController* fx = root->moneyEffectController.get();
  ASSERT_NE(fx, nullptr);
  MoneyEffect* e = fx->SpawnEffectText_FlyUp({640, 360, 0}, "UNLOCK AT 5 !", Color::white(), true);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->transform()->parent(), fx->transform());
  EXPECT_NE(Canvas::Of(e->transform()), nullptr);
  EXPECT_EQ(e->transform()->position(), Vector3(640, 360, 0));
}

}  // namespace
