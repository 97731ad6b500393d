// Scroll views: drags move the content under a fixed window, the glide after
// a release, the spring back from beyond the ends, and the scroll bar.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIScrollView.h"

namespace engine {
namespace {

// Ten rows 50 units high under a window 200 high: 300 units to scroll.
class UIScrollViewTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UIRoot* root = UIBuild::Root();
    panel = UIBuild::Panel(root->gameObject(), "List", 0);
    panel->clipping = UIClipping::Clip;
    panel->baseClipRegion = {0, 0, 300, 200};
    auto* area = panel->gameObject()->AddComponent<UIBoxCollider>();
    area->size = {300, 200, 0};
    view = panel->gameObject()->AddComponent<UIScrollView>();
    for (int i = 0; i < 10; ++i) {
      UISprite* row = UIBuild::Sprite(panel->gameObject(), "Row", "Image - White", 300, 50, 0, {0, 75.0f - 50 * i, 0});
      auto* box = row->gameObject()->AddComponent<UIBoxCollider>();
      box->size = {300, 50, 0};
      row->gameObject()->AddComponent<UIDragScrollView>();
    }
    GameObject* barObject = UIBuild::Child(root->gameObject(), "Bar", {160, 0, 0});
    bar = barObject->AddComponent<UIScrollBar>();
    bar->backgroundWidget = UIBuild::Sprite(barObject, "Back", "Frame - Scroll Bar", 10, 200, 0);
    bar->foregroundWidget = UIBuild::Sprite(barObject, "Thumb", "Frame - Scroll Bar", 10, 200, 1);
    view->verticalScrollBar = bar;
    Step();
  }
  // Drags a finger from the window's centre by dy pixels over n frames, optionally letting go.
  void Drag(float dy, int frames, bool release) {
    Input::FeedTouch(0, 640, 360, TouchAction::Down);
    Step();
    for (int i = 1; i <= frames; ++i) {
      Input::FeedTouch(0, 640, 360 + dy * i / frames, TouchAction::Move);
      Step();
    }
    if (release) {
      Input::FeedTouch(0, 640, 360 + dy, TouchAction::Up);
      Step();
    }
  }
  float scrolled() const { return panel->transform()->localPosition().y; }
  UIPanel* panel = nullptr;
  UIScrollView* view = nullptr;
  UIScrollBar* bar = nullptr;
};

TEST_F(UIScrollViewTest, ADragMovesTheContentButNotTheWindow) {
  Drag(60, 6, false);
  EXPECT_NEAR(scrolled(), 60, 0.5f);
  EXPECT_NEAR(panel->clipOffset.y, -60, 0.5f);
  // Where the window is on screen has not changed: the clip region moves back.
  EXPECT_NEAR(panel->transform()->localPosition().y + panel->finalClipRegion().y, 0, 0.01f);
  EXPECT_NEAR(bar->value(), 60.0f / 300, 0.01f);
  EXPECT_NEAR(bar->barSize(), 200.0f / 500, 0.01f);
}

TEST_F(UIScrollViewTest, PulledBeyondTheTopItFollowsAtHalfPaceAndSpringsBack) {
  Drag(-60, 6, false);
  EXPECT_LT(scrolled(), -5) << "it gives a little";
  EXPECT_GT(scrolled(), -45) << "but less than the finger moved";
  Input::FeedTouch(0, 640, 300, TouchAction::Up);
  Step(60);
  EXPECT_NEAR(scrolled(), 0, 0.01f);
}

TEST_F(UIScrollViewTest, AFlickKeepsGlidingAfterTheReleaseAndStopsInside) {
  Drag(120, 3, true);
  float atRelease = scrolled();
  Step(5);
  EXPECT_GT(scrolled(), atRelease + 5) << "momentum";
  Step(240);
  float rest = scrolled();
  Step(10);
  EXPECT_NEAR(scrolled(), rest, 0.01f) << "it comes to rest";
  EXPECT_GE(rest, 0.0f);
  EXPECT_LE(rest, 300.0f + 0.01f);
}

TEST_F(UIScrollViewTest, TheScrollBarMovesTheViewAndFollowsIt) {
  struct Case {
    float value, position;
  };
  for (Case c : {Case{1, 300}, Case{0.5f, 150}, Case{0, 0}, Case{2, 300}}) {
    bar->set_value(c.value);
    EXPECT_NEAR(scrolled(), c.position, 0.01f) << c.value;
  }
  view->SetDragAmount(0, 0.25f, true);
  EXPECT_NEAR(bar->value(), 0.25f, 1e-4f);
  // The thumb sits a quarter of the free track down from the top.
  float track = 200 - bar->foregroundWidget->height();
  float thumbTop = bar->foregroundWidget->transform()->localPosition().y + bar->foregroundWidget->height() * 0.5f;
  EXPECT_NEAR(thumbTop, 100 - 0.25f * track, 0.01f);
}

TEST_F(UIScrollViewTest, ASwitchedOffViewIgnoresDrags) {
  view->set_enabled(false);
  Drag(60, 6, true);
  EXPECT_EQ(scrolled(), 0);
}

// The mouse wheel over the list scrolls it, notch by notch, and stops at its ends.
TEST_F(UIScrollViewTest, TheMouseWheelScrollsTheListUnderThePointer) {
  ScriptedInput script;
  Input::SetScriptedSource(&script);
  Input::FeedMouse(640, 372);  // over a row, not on the edge between two
  script.Scroll(script.frame(), 0, -2);  // two notches toward the user: down the list
  Step();
  EXPECT_NEAR(scrolled(), 2 * UIScrollView::SCROLL_STEP, 1e-3f);
  EXPECT_GT(bar->value(), 0);
  script.Scroll(script.frame(), 0, -30);  // far past the end
  Step();
  EXPECT_NEAR(scrolled(), 300, 1e-3f) << "the last row at the bottom of the window";
  script.Scroll(script.frame(), 0, 1);
  Step();
  EXPECT_NEAR(scrolled(), 300 - UIScrollView::SCROLL_STEP, 1e-3f);
  // Away from the list the wheel moves nothing.
  Input::FeedMouse(50, 50);
  script.Scroll(script.frame(), 0, 3);
  Step();
  EXPECT_NEAR(scrolled(), 300 - UIScrollView::SCROLL_STEP, 1e-3f);
  Input::SetScriptedSource(nullptr);
}

}  // namespace
}  // namespace engine
