// Toggles alone and in groups, by code and by touch.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIToggle.h"

namespace engine {
namespace {

class UIToggleTest : public EngineTest {
 protected:
  UIToggle* Make(GameObject* parent, int group, const Vector3& at = {}) {
    UIButton* b = UIBuild::Button(parent, "Toggle", 40, 40, 0, at);
    auto* t = b->gameObject()->AddComponent<UIToggle>();
    t->group = group;
    t->activeSprite = UIBuild::Sprite(b->gameObject(), "Mark", "Image - Check Mark", 40, 40, 1);
    // The toggle changes the mark only on waking or on a change, so it is hidden here to match the
    // off state.
    t->activeSprite->set_alpha(0);
    return t;
  }
};

TEST_F(UIToggleTest, AGroupKeepsOneOnAndShowsItsMark) {
  UIToggle* a = Make(nullptr, 7);
  UIToggle* b = Make(nullptr, 7);
  UIToggle* alone = Make(nullptr, 0);
  int changes = 0;
  b->onChange.Add([&] {
    ++changes;
    EXPECT_EQ(UIToggle::current, b);
  });
  a->set_value(true);
  b->set_value(true);
  EXPECT_FALSE(a->value());
  EXPECT_TRUE(b->value());
  EXPECT_EQ(a->activeSprite->alpha(), 0);
  EXPECT_EQ(b->activeSprite->alpha(), 1);
  // No other toggle of group 7 is on, so this is refused and runs no handler.
  b->set_value(false);
  EXPECT_TRUE(b->value()) << "the one that is on stays on";
  b->optionCanBeNone = true;
  b->set_value(false);
  EXPECT_FALSE(b->value());
  EXPECT_EQ(UIToggle::GetActiveToggle(7), nullptr);
  // Counts b going on and going off; the refused switch in between adds nothing.
  EXPECT_EQ(changes, 2);
  alone->set_value(true);
  alone->set_value(false);
  EXPECT_FALSE(alone->value()) << "outside a group it switches freely";
}

// A settings page that is not shown yet gets its choice set by code; showing
// the page must not put the template's default choice back.
TEST_F(UIToggleTest, AChoiceSetBeforeItsPageIsShownSurvivesTheShowing) {
  auto* page = new GameObject("Page");
  page->SetActive(false);
  UIToggle* first = Make(page, 3);
  UIToggle* second = Make(page, 3);
  first->startsActive = true;
  // first takes its startsActive value when it is set below, and switching it off would be refused
  // while no other toggle of the group is on.
  first->optionCanBeNone = second->optionCanBeNone = true;
  first->set_value(false);
  second->set_value(true);
  first->optionCanBeNone = second->optionCanBeNone = false;
  // Waking must keep the values already taken; otherwise first would go back to startsActive and
  // be on beside second.
  page->SetActive(true);
  EXPECT_FALSE(first->value());
  EXPECT_TRUE(second->value());
  EXPECT_EQ(first->activeSprite->alpha(), 0);
  EXPECT_EQ(second->activeSprite->alpha(), 1);
  UIToggle* untouched = Make(page, 4);
  EXPECT_FALSE(untouched->value()) << "a toggle nobody set starts as authored";
}

TEST_F(UIToggleTest, ATapSwitchesItAndPicksInAGroup) {
  UIRoot* root = UIBuild::Root();
  GameObject* panel = UIBuild::Panel(root->gameObject(), "P", 0)->gameObject();
  UIToggle* left = Make(panel, 1, {-100, 0, 0});
  UIToggle* right = Make(panel, 1, {100, 0, 0});
  left->set_value(true);
  Step();
  // Down and up each get their own step, so the press and the release arrive in separate frames.
  auto tap = [&](float x) {
    Input::FeedTouch(0, x, 360, TouchAction::Down);
    Step();
    Input::FeedTouch(0, x, 360, TouchAction::Up);
    Step();
  };
  // 740 lands on right, and picking it switches left off through the group.
  tap(740);
  EXPECT_TRUE(right->value());
  EXPECT_FALSE(left->value());
  // The click asks for off, which Set refuses because left is off and the group must keep one on.
  tap(740);
  EXPECT_TRUE(right->value()) << "tapping the chosen one again keeps it";
}

}  // namespace
}  // namespace engine
