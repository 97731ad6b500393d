/*
 * Runs staged popup changes frame by frame and checks when items switch, when callbacks run and
 * what a second request does. The fixture builds a canvas, a popup and its control; helpers add
 * parts under the popup and append them to the control's item list. A test then starts a change,
 * advances time with Step or StepUntil, and reads the objects back. The move and fade tests start
 * an item's routine on the control directly, so neither the list nor the overall delay plays a
 * part there.
 */
#include "ui/MenuAnimControl.h"

#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "ui/ItemActive.h"
#include "ui/ItemImageTranformColor.h"
#include "ui/ItemMove.h"
#include "ui/UITestKit.h"

using namespace engine;
using namespace Vantry::UI::MenuAnim;

namespace {

class MenuAnimTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = MakeCanvas("Canvas");
    popup = new GameObject("Popup");
    popup->transform()->SetParent(canvas->transform(), false);
    popup->AddComponent<RectTransform>();
    control = popup->AddComponent<MenuAnimControl>();
  }
  // Leaves the part out of the control's list; Active and Mover append their item themselves, and
  // the add and fade tests rely on a part that is not listed.
  GameObject* Part(const std::string& name) {
    auto* go = new GameObject(name);
    go->transform()->SetParent(popup->transform(), false);
    go->AddComponent<RectTransform>();
    return go;
  }
  // The object goes inactive before the item is attached, so a later active object proves that the
  // show reached it.
  ItemActive* Active(const std::string& name, float delayShow = 0, float delayHide = 0) {
    GameObject* go = Part(name);
    go->SetActive(false);
    auto* item = go->AddComponent<ItemActive>();
    control->items.emplace_back(item, delayShow, delayHide);
    return item;
  }
  // Hidden and shown positions lie 500 apart and a move takes 0.5 s, so the full-move speed is
  // 1000 units per second. Set_Hide comes last because it needs the positions above to put the
  // object at its hidden place.
  ItemMove* Mover(ItemMove::MoveType type, float force) {
    GameObject* go = Part("Mover");
    auto* item = go->AddComponent<ItemMove>();
    item->hidePos = {0, -500};
    item->showPos = {0, 0};
    item->showTime = item->hideTime = 0.5f;
    item->showType = item->hideType = type;
    item->showForcePingPong = item->hideForcePingPong = force;
    control->items.emplace_back(item);
    item->Set_Hide();
    return item;
  }
  Canvas* canvas = nullptr;
  GameObject* popup = nullptr;
  MenuAnimControl* control = nullptr;
};

TEST_F(MenuAnimTest, AShowSwitchesItsItemsOnAFrameLaterAndCallsBackThen) {
  ItemActive* a = Active("A");
  ItemActive* b = Active("B");
  int done = 0;
  // Even with no delay nothing changes inside the call: the state, the items and the callback all
  // wait for the next Step.
  control->Changing_Show(0, [&] { ++done; });
  EXPECT_FALSE(control->IsShow());
  EXPECT_FALSE(a->gameObject()->activeSelf());
  Step();
  EXPECT_TRUE(control->IsShow());
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_EQ(done, 1);
  control->Changing_Show(0, [&] { ++done; });  // already shown: nothing
  Step(5);
  EXPECT_EQ(done, 1);
}

// With steps of 0.05 the first one commits the show and the item delays count from there, so Early
// is due near 0.25 and Late near 0.55. The tolerance of 0.051 allows one step of rounding.
TEST_F(MenuAnimTest, ItemsStartTogetherAndTheirOwnDelaysStaggerThem) {
  ItemActive* early = Active("Early", 0.2f, 0);
  ItemActive* late = Active("Late", 0.5f, 0.1f);
  double doneAt = -1, t = 0;
  // The callback reads t before the loop adds the current step. Matching lateAt therefore means it
  // ran in the step after the one that switched the last item on.
  control->Changing_Show(0, [&] { doneAt = t; });
  double earlyAt = -1, lateAt = -1;
  for (int i = 0; i < 60; ++i) {
    Step(1, 0.05);
    t += 0.05;
    if (earlyAt < 0 && early->gameObject()->activeSelf()) earlyAt = t;
    if (lateAt < 0 && late->gameObject()->activeSelf()) lateAt = t;
  }
  EXPECT_NEAR(earlyAt, 0.05 + 0.2, 0.051);
  EXPECT_NEAR(lateAt, 0.05 + 0.5, 0.051);
  EXPECT_NEAR(doneAt, lateAt, 1e-9);  // the callback waits for the last item
}

TEST_F(MenuAnimTest, ASecondShowBeforeTheDelayStartsNoSecondStage) {
  Active("A");
  int first = 0, second = 0;
  control->Changing_Show(0.5f, [&] { ++first; });
  Step(10, 0.02);
  // This comes 0.2 s into the 0.5 s wait. The 60 steps that follow last 1.2 s, enough for a second
  // stage to finish too, so a zero count shows the request was dropped with its callback, not
  // postponed.
  control->Changing_Show(0.5f, [&] { ++second; });
  Step(60, 0.02);
  EXPECT_TRUE(control->IsShow());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(MenuAnimTest, AHideWhileTheShowWaitsIsIgnoredAndAHideWhileItemsRunReversesThem) {
  ItemActive* a = Active("A");
  int shown = 0, hidden = 0;
  control->Changing_Show(1, [&] { ++shown; });
  Step(10, 0.05);
  // Half of the one-second delay has passed here. The next 20 steps reach 1.5 s, by which time the
  // show has completed and the ignored hide has still not called back.
  control->Changing_Hide(0, [&] { ++hidden; });  // the control is not shown yet
  Step(20, 0.05);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 0);
  EXPECT_TRUE(a->gameObject()->activeSelf());

  ItemMove* m = Mover(ItemMove::MoveType::None, 0);
  // The first half left the control shown, and a show on a shown control does nothing, so it is
  // reset before the second round.
  control->Set_Hide();
  int shown2 = 0;
  control->Changing_Show(0, [&] { ++shown2; });
  Step(1, 0.1);  // committed; the mover heads up
  Step(2, 0.1);
  control->Changing_Hide(0, [&] { ++hidden; });
  Step(1, 0.1);  // the hide commits; the mover turns back from where it is
  double t = StepUntil([&] { return hidden > 0; }, 3, 0.05);
  // A show that is reversed midway never reports completion; only the hide that replaced it does.
  // The way back is shorter than a full move, hence less than 0.5 s.
  EXPECT_EQ(shown2, 0);
  EXPECT_EQ(hidden, 1);
  EXPECT_LT(t, 0.5);
  EXPECT_FALSE(m->gameObject()->activeSelf());
  EXPECT_EQ(m->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, -500));
}

TEST_F(MenuAnimTest, MovesRunAtTheSpeedOfAFullMove) {
  ItemMove* m = Mover(ItemMove::MoveType::None, 0);
  auto* rt = m->GetComponent<RectTransform>();
  control->StartCoroutine(m->Changing_Show(0, false));
  double t = StepUntil([&] { return !m->IsChanging(); }, 2, 0.01);
  EXPECT_NEAR(t, 0.5, 0.015);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
  // Halfway back up, a hide takes half the time.
  rt->set_anchoredPosition({0, -250});
  // 250 of the 500 units remain at 1000 units per second, which gives 0.25 s.
  control->StartCoroutine(m->Changing_Hide(0, false));
  t = StepUntil([&] { return !m->IsChanging(); }, 2, 0.01);
  EXPECT_NEAR(t, 0.25, 0.015);
  EXPECT_FALSE(m->gameObject()->activeSelf());

  // A ping-pong show over 500 with an overshoot of 20 passes 20 beyond and covers 540 in its time.
  ItemMove* p = Mover(ItemMove::MoveType::PingPong, 20);
  auto* prt = p->GetComponent<RectTransform>();
  control->StartCoroutine(p->Changing_Show(0, false));
  // The peak is sampled once per check, not continuously. Covering 540 in 0.5 s means 10.8 units
  // per 0.01 frame, so the highest sample can fall well short of 20.
  float highest = -1e9f;
  t = StepUntil(
      [&] {
        highest = std::max(highest, prt->anchoredPosition().y);
        return !p->IsChanging();
      },
      2, 0.01);
  // The turn comes within a frame, and the way back starts in that same frame.
  EXPECT_GT(highest, 10);
  EXPECT_LE(highest, 20 + 1e-3f);
  EXPECT_NEAR(t, 0.5, 0.025);
  EXPECT_EQ(prt->anchoredPosition(), Vector2(0, 0));
}

TEST_F(MenuAnimTest, ColourFadesLastTheirFullTime) {
  GameObject* go = Part("Shade");
  auto* image = go->AddComponent<Image>();
  auto* item = go->AddComponent<ItemImageTranformColor>();
  item->showTime = 0;  // counts as one second
  item->Set_Hide();
  EXPECT_EQ(image->color, Color(0, 0, 0, 0));
  EXPECT_FALSE(go->activeSelf());
  control->StartCoroutine(item->Changing_Show(0, false));
  EXPECT_TRUE(go->activeSelf());  // on at once, before the fade
  Step(50, 0.01);
  // Half of the one-second fade has run; the band from 0.499 to 0.521 leaves room for a frame more
  // or less.
  EXPECT_NEAR(image->color.a, 0.51f, 0.011f);
  double t = StepUntil([&] { return !item->IsChanging(); }, 2, 0.01);
  EXPECT_NEAR(t, 0.5, 0.015);
  EXPECT_EQ(image->color, Color(1, 1, 1, 1));
}

TEST_F(MenuAnimTest, PausedStagesWaitUnlessTheyRunOnUnscaledTime) {
  for (bool unscaled : {false, true}) {
    SCOPED_TRACE(unscaled);
    // Each round needs a fresh popup and control, as the unscaled round ends with a shown one. The
    // running SetUp replaces the fixture's pointers.
    SetUp();
    ItemActive* a = Active("A");
    control->unScaleTime = unscaled;
    // At time scale 0 the scaled frame time is zero, so the 0.2 s delay never shrinks; only the
    // unscaled round gets past it.
    Time::set_timeScale(0);
    control->Changing_Show(0.2f);
    Step(60);
    EXPECT_EQ(control->IsShow(), unscaled);
    EXPECT_EQ(a->gameObject()->activeSelf(), unscaled);
  }
}

TEST_F(MenuAnimTest, ItemsAreAddedAndRemovedOnlyOnAnAuthoredList) {
  auto* loose = Part("Loose")->AddComponent<ItemActive>();
  // An empty list stays empty. Once it has entries, the same call appends the item with zero
  // delays.
  control->AddItem(loose);
  EXPECT_TRUE(control->items.empty());
  ItemActive* a = Active("A", 0.3f, 0.4f);
  ItemActive* b = Active("B");
  control->AddItem(loose);
  ASSERT_EQ(control->items.size(), 3u);
  EXPECT_EQ(control->items[2].Item(), loose);
  EXPECT_EQ(control->items[2].DelayShow(), 0);
  control->RemoveItem(a);
  ASSERT_EQ(control->items.size(), 2u);
  EXPECT_EQ(control->items[0].Item(), b);
  control->Set_Show();
  EXPECT_TRUE(loose->gameObject()->activeSelf());
  EXPECT_FALSE(a->IsShow());
}

}  // namespace
