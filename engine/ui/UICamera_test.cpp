// Touches reaching widgets: the topmost touch area under a pixel gets press,
// release and click; drags, panels that hide an area and switched-off areas.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"

namespace engine {
namespace {

// Each test gets its own UI root, built after the engine's set-up has run. Positions are in units
// from the screen centre, and the pixels used below treat one unit as one pixel.
class UICameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = UIBuild::Root();
  }
  // Hangs a 100 x 60 button under the panel and logs its name on each click. The handler keeps a
  // reference to clicks and the bare name pointer, so both must outlive the last tap; the tests
  // pass string literals and a local vector.
  UIButton* Button(UIPanel* p, const char* name, int depth, const Vector3& at, std::vector<std::string>& clicks) {
    UIButton* b = UIBuild::Button(p->gameObject(), name, 100, 60, depth, at);
    b->onClick.Add([&clicks, name] { clicks.push_back(name); });
    return b;
  }
  UIRoot* root = nullptr;
};

TEST_F(UICameraTest, ATapClicksTheTopmostButtonUnderThePixel) {
  std::vector<std::string> clicks;
  UIPanel* back = UIBuild::Panel(root->gameObject(), "Back", 0);
  UIPanel* front = UIBuild::Panel(root->gameObject(), "Front", 3);
  // In the back panel the higher widget depth wins; the front panel beats any depth behind it.
  Button(back, "BackLow", 0, {0, 0, 0}, clicks);
  // At x 40 the button is centred on pixel 680.
  Button(back, "BackHigh", 50, {40, 0, 0}, clicks);
  Button(front, "Front", -10, {120, 0, 0}, clicks);
  Step();
  struct Case {
    float x;  // pixel on the 1280 x 720 screen, centre 640
    const char* want;
  };
  // The buttons span pixels 590 .. 690, 630 .. 730 and 710 .. 810. Pixel 680 lies on both back
  // buttons, so there the widget depth decides (50 over 0), while 900 lies on none.
  for (Case c : {Case{600, "BackLow"}, Case{680, "BackHigh"}, Case{760, "Front"}, Case{900, ""}}) {
    clicks.clear();
    Tap(c.x, 360);
    if (*c.want)
      EXPECT_EQ(clicks, std::vector<std::string>{c.want}) << c.x;
    else
      EXPECT_TRUE(clicks.empty()) << c.x;
  }
}

TEST_F(UICameraTest, PressShowsThePressedColourAndReleaseReturnsToNormal) {
  std::vector<std::string> clicks;
  UIPanel* p = UIBuild::Panel(root->gameObject(), "P", 0);
  UIButton* b = Button(p, "B", 0, {}, clicks);
  // With no duration the colour is not caught part-way through a tween, so the checks can compare
  // it with its end values.
  b->duration = 0;
  auto* sprite = b->GetComponent<UIWidget>();
  // Read before the press, as the value the release has to bring back.
  Color normal = sprite->color();
  Step();
  Input::FeedTouch(0, 640, 360, TouchAction::Down);
  Step(2);
  EXPECT_EQ(b->state(), UIButtonColor::State::Pressed);
  EXPECT_NEAR(sprite->color().g, b->pressed.g, 1e-4f);
  EXPECT_TRUE(clicks.empty()) << "no click while held";
  Input::FeedTouch(0, 640, 360, TouchAction::Up);
  Step(2);
  EXPECT_EQ(b->state(), UIButtonColor::State::Normal);
  EXPECT_NEAR(sprite->color().g, normal.g, 1e-4f);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UICameraTest, ColourTransitionsTakeTheirDuration) {
  std::vector<std::string> clicks;
  UIButton* b = Button(UIBuild::Panel(root->gameObject(), "P", 0), "B", 0, {}, clicks);
  b->duration = 0.5f;
  auto* sprite = b->GetComponent<UIWidget>();
  Step();
  Input::FeedTouch(0, 640, 360, TouchAction::Down);
  Step(1, 0.25);  // half way: the press is routed as the frame starts, after input sampling
  float half = sprite->color().b;
  // The blue must keep 0.05 away from both the pressed value and 1, so a colour that jumped to its
  // end and one that never started both fail.
  EXPECT_GT(half, b->pressed.b + 0.05f);
  EXPECT_LT(half, 1 - 0.05f);
  // 0.25 + 0.3 s is past the 0.5 s duration, so the transition has ended.
  Step(1, 0.3);
  EXPECT_NEAR(sprite->color().b, b->pressed.b, 1e-4f);
}

TEST_F(UICameraTest, DraggingOffAButtonOrFarOnItIsNoClick) {
  std::vector<std::string> clicks;
  UIButton* b = Button(UIBuild::Panel(root->gameObject(), "P", 0), "B", 0, {}, clicks);
  (void)b;
  Step();
  struct Case {
    float endX;
    bool click;
  };
  // The button spans 590 .. 690; small wobbles still click.
  for (Case c : {Case{646, true}, Case{670, false}, Case{900, false}}) {
    // 646 is 6 pixels from the press and still clicks. 670 is 30 pixels away and gives no click
    // although it is on the button, and 900 is off it.
    clicks.clear();
    // Press, move and release each get a frame of their own, so the movement is routed before the
    // finger lifts.
    Input::FeedTouch(0, 640, 360, TouchAction::Down);
    Step();
    Input::FeedTouch(0, c.endX, 360, TouchAction::Move);
    Step();
    Input::FeedTouch(0, c.endX, 360, TouchAction::Up);
    Step();
    EXPECT_EQ(clicks.size(), c.click ? 1u : 0u) << c.endX;
  }
}

TEST_F(UICameraTest, AreasHiddenByTheirPanelOrSwitchedOffAreNotHit) {
  std::vector<std::string> clicks;
  UIPanel* below = UIBuild::Panel(root->gameObject(), "Below", 0);
  UIPanel* list = UIBuild::Panel(root->gameObject(), "List", 1);
  // The clip region is a centre and a size: centre y 100 and height 100 give the window's edges at
  // 50 and 150.
  list->clipping = UIClipping::Clip;
  list->baseClipRegion = {0, 100, 400, 100};  // a window from y 50 to 150
  Button(below, "Below", 0, {}, clicks);
  UIButton* row = Button(list, "Row", 0, {}, clicks);
  row->transform()->set_localPosition({0, 60, 0});  // the row spans y 30 .. 90; the window shows 50 .. 90
  Step();
  Tap(640, 360 + 70);
  EXPECT_EQ(clicks, std::vector<std::string>{"Row"});
  clicks.clear();
  Tap(640, 360 + 20);  // the row's part below the window
  EXPECT_EQ(clicks, std::vector<std::string>{"Below"});
  clicks.clear();
  // Only the touch area goes off; the button and its widget stay as they are. Below reaches up to
  // y 30, so it cannot catch the tap at y 70 either.
  row->GetComponent<UIBoxCollider>()->set_enabled(false);
  Tap(640, 360 + 70);
  EXPECT_TRUE(clicks.empty()) << "the row no longer takes touches and nothing else is there";
  Tap(640, 360 + 20);
  EXPECT_EQ(clicks, std::vector<std::string>{"Below"});
}

TEST_F(UICameraTest, TheMousePointerHoversWithoutAButton) {
  std::vector<std::string> clicks;
  UIButton* b = Button(UIBuild::Panel(root->gameObject(), "P", 0), "B", 0, {}, clicks);
  b->duration = 0;
  Step(2);
  EXPECT_EQ(b->state(), UIButtonColor::State::Normal) << "no hover before the mouse moves";
  Input::FeedMouse(640, 360);
  Step();
  EXPECT_EQ(b->state(), UIButtonColor::State::Hover);
  EXPECT_NEAR(b->GetComponent<UIWidget>()->color().r, b->hover.r, 1e-4f);
  // This pixel is far left of the button's edge at 590, so the hover ends without a press or
  // release in between.
  Input::FeedMouse(100, 100);
  Step();
  EXPECT_EQ(b->state(), UIButtonColor::State::Normal);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UICameraTest, ClickHandlersCanBeOneShotAndRemoved) {
  UIButton* b = UIBuild::Button(UIBuild::Panel(root->gameObject(), "P", 0)->gameObject(), "B", 100, 60, 0);
  int every = 0, once = 0, removed = 0;
  b->onClick.Add([&] { ++every; });
  // The second argument makes the handler one-shot: it runs on the first tap and is gone by the
  // second.
  b->onClick.Add([&] { ++once; }, true);
  // Add() returns the id that Remove() takes, and removing it before any tap means the handler
  // must not run at all.
  int id = b->onClick.Add([&] { ++removed; });
  b->onClick.Remove(id);
  UIButton* seen = nullptr;
  // UIButton::current is read inside the handler because it names the clicked button only during
  // the call; after the taps it has to be null again.
  b->onClick.Add([&] { seen = UIButton::current; });
  Step();
  Tap(640, 360);
  Tap(640, 360);
  EXPECT_EQ(every, 2);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(seen, b);
  EXPECT_EQ(UIButton::current, nullptr);
}

}  // namespace
}  // namespace engine
