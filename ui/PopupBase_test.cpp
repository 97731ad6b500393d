/*
 * Tests the popup base and the toggle switch on real canvas objects, with simulated taps and
 * stepped frames. The popup tests count the opener's callbacks against the delays of the show and
 * hide; the toggle tests compare sprites and the knob's position after a click. Both also check
 * the listener count, because showing or initialising twice must not make one click act twice.
 */
#include "ui/PopupBase.h"

#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "ui/ItemActive.h"
#include "ui/ToggleUIHandle.h"
#include "ui/UITestKit.h"

using namespace engine;
using namespace Vantry::UI::MenuAnim;

namespace {

class PopupBaseTest : public UITest {
 protected:
  // A popup with a close button and ItemActive parts (show delays 0, hide delays as given).
  PopupBase* MakePopup(std::initializer_list<float> hideDelays, bool withControl = true) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* go = new GameObject("Popup");
    go->transform()->SetParent(canvas->transform(), false);
    go->AddComponent<RectTransform>();
    MenuAnimControl* control = withControl ? go->AddComponent<MenuAnimControl>() : nullptr;
    auto* popup = go->AddComponent<PopupBase>();
    auto* close = new GameObject("Close");
    close->transform()->SetParent(go->transform(), false);
    close->AddComponent<RectTransform>()->sizeDelta = {60, 60};
    close->AddComponent<Image>();
    popup->btnClose = close->AddComponent<Button>();
    int i = 0;
    for (float d : hideDelays) {
      auto* part = new GameObject("Part" + std::to_string(i++));
      part->transform()->SetParent(go->transform(), false);
      // Parts start switched off, so finding one active later proves that the show reached it.
      part->SetActive(false);
      auto* item = part->AddComponent<ItemActive>();
      // Show delay 0 and hide delay d, so the longest d decides when the hide completes.
      if (control) control->items.emplace_back(item, 0.0f, d);
    }
    return popup;
  }
};

TEST_F(PopupBaseTest, ShowCallsBackAfterItsDelayAndTheCloseButtonHidesIt) {
  PopupBase* popup = MakePopup({0, 0.3f});
  int started = 0, closed = 0;
  popup->Show({}, 0.5f, [&] { ++started; }, [&] { ++closed; });
  double t = StepUntil([&] { return started > 0; }, 2, 0.05);
  EXPECT_NEAR(t, 0.55, 0.051);  // 0.5 s of scaled time, then the frame the items switch on
  EXPECT_TRUE(popup->IsShow());
  // Child 0 is the close button, so the parts begin at child 1.
  EXPECT_TRUE(popup->transform()->GetChild(1)->gameObject()->activeSelf());
  // Another second of frames shows that the start callback is not repeated.
  Step(20, 0.05);
  EXPECT_EQ(started, 1);

  Tap(Centre(popup->btnClose.get()));
  Step(1, 0.05);  // the hide commits a frame after the click
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(closed, 0);  // the second part hides 0.3 s later
  t = StepUntil([&] { return closed > 0; }, 2, 0.05);
  // The tolerance allows for about two frames of 0.05 s.
  EXPECT_NEAR(t, 0.3, 0.11);
  EXPECT_FALSE(popup->transform()->GetChild(2)->gameObject()->activeSelf());
  EXPECT_EQ(popup->btnClose->onClick.listenerCount(), 0);

  popup->Hide();  // hidden already: no second call
  Step(20, 0.05);
  EXPECT_EQ(closed, 1);
}

// The second Show comes before any frame has run, so it replaces the data and callbacks while the
// first is still pending, and the first start callback is never called.
TEST_F(PopupBaseTest, ShowingTwiceKeepsOneCloseListenerAndTheLatestCallbacks) {
  PopupBase* popup = MakePopup({0});
  int firstStart = 0, secondStart = 0;
  popup->Show(std::string("a"), 0, [&] { ++firstStart; });
  popup->Show(std::string("b"), 0, [&] { ++secondStart; });
  EXPECT_EQ(popup->btnClose->onClick.listenerCount(), 1);
  EXPECT_EQ(std::any_cast<std::string>(popup->data), "b");
  Step(5);
  EXPECT_EQ(firstStart, 0);
  EXPECT_EQ(secondStart, 1);
}

TEST_F(PopupBaseTest, WithoutAControlShowAndHideCallBackAtOnce) {
  PopupBase* popup = MakePopup({}, false);
  int started = 0, closed = 0;
  // The delay of 1 has no effect without a control: the start callback has run by the time Show
  // returns.
  popup->Show({}, 1, [&] { ++started; }, [&] { ++closed; });
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(popup->IsShow());
  popup->Hide();
  EXPECT_EQ(closed, 1);
}

// Builds a toggle by hand, with its two end positions 30 units either side of the centre and the
// knob between them.
class ToggleTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Canvas* canvas = MakeCanvas("Canvas");
    auto* go = new GameObject("Toggle");
    go->transform()->SetParent(canvas->transform(), false);
    go->AddComponent<RectTransform>()->sizeDelta = {120, 60};
    auto* frame = go->AddComponent<Image>();
    toggle = go->AddComponent<TavroUI::ToggleUIHandle>();
    toggle->farmeBG = frame;
    toggle->clickBtn = go->AddComponent<Button>();
    auto make = [&](const char* name, Vector2 pos) {
      auto* t = new GameObject(name);
      t->transform()->SetParent(go->transform(), false);
      t->AddComponent<RectTransform>()->set_anchoredPosition(pos);
      return t;
    };
    toggle->onPosTrans = make("OnPos", {30, 0})->transform();
    toggle->offPosTrans = make("OffPos", {-30, 0})->transform();
    GameObject* knob = make("Knob", {0, 0});
    knob->GetComponent<RectTransform>()->sizeDelta = {10, 10};
    auto* knobImage = knob->AddComponent<Image>();
    // The knob lies over the button's centre, where the test taps; it must not catch the tap
    // itself.
    knobImage->raycastTarget = false;
    toggle->choiceImg = knobImage;
    // Blank sprites are enough, as the tests tell them apart by address only.
    for (auto* s : {&onFrame, &offFrame, &onKnob, &offKnob}) *s = new Sprite();
    toggle->onFarmeSpr = onFrame;
    toggle->offFarmeSpr = offFrame;
    toggle->onChoiceSpr = onKnob;
    toggle->offChoiceSpr = offKnob;
  }
  void TearDown() override {
    // The base tears down first, so the sprites outlive the images that refer to them.
    UITest::TearDown();
    for (auto* s : {onFrame, offFrame, onKnob, offKnob}) delete s;
  }
  float KnobX() { return toggle->choiceImg->transform()->position().x; }
  TavroUI::ToggleUIHandle* toggle = nullptr;
  Sprite *onFrame = nullptr, *offFrame = nullptr, *onKnob = nullptr, *offKnob = nullptr;
};

TEST_F(ToggleTest, AClickFlipsTheSwitchSlidesTheKnobAndCallsBack) {
  int ons = 0, offs = 0;
  toggle->Init([&] { ++ons; }, [&] { ++offs; }, true);
  EXPECT_EQ(toggle->farmeBG->sprite.get(), onFrame);
  // The toggle's centre is at x 640, so the knob rests at 670 when on and at 610 when off.
  EXPECT_FLOAT_EQ(KnobX(), 640 + 30);
  Vector2 centre = Centre(toggle);
  Tap(centre);  // the click comes in the tap's last frame; the knob starts in the next
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(offs, 1);
  EXPECT_EQ(ons, 0);
  EXPECT_EQ(toggle->farmeBG->sprite.get(), offFrame);
  EXPECT_EQ(toggle->choiceImg->sprite.get(), offKnob);
  double t = StepUntil([&] { return std::fabs(KnobX() - (640 - 30)) < 1e-3f; }, 1, 0.02);
  // The slide takes 0.3 s, measured to within one frame of 0.02 s.
  EXPECT_NEAR(t, 0.3, 0.021);

  // Initialised again, it still flips once per click.
  toggle->Init([&] { ++ons; }, [&] { ++offs; }, false);
  // The second Init must replace the click listener; with two, a single tap would flip the switch
  // twice and leave it as it was.
  EXPECT_EQ(toggle->clickBtn->onClick.listenerCount(), 1);
  Tap(centre);
  EXPECT_TRUE(toggle->isOn);
  EXPECT_EQ(ons, 1);
  EXPECT_EQ(offs, 1);
}

}  // namespace
