// The tutorial over a screen: its steps advance by the back key, its next
// control and the bubble's button, or wait for a named button that the
// spotlight lets touches through to; it reports its start and end once, and
// the spotlight places its frames and touch blockers round the rectangle.
#include "ui/UI_Tutorial.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"
#include "engine/ui/UIButton.h"
#include "ui/UI_BasicMonitor.h"

namespace {

using Order = UI_Tutorial::Order;

class UI_TutorialTest : public engine::EngineTest {
 protected:
  // A screen of the stack with one button at (100, 50).
  void OpenGarage() {
    auto* garage = new engine::GameObject("Garage");
    garage->transform()->SetParent(UI::root2D(), false);
    engine::UIPanel* panel = engine::UIBuild::Panel(garage, "Panel", 0);
    button = engine::UIBuild::Button(panel->gameObject(), "Upgrade Button", 120, 60, 0, {100, 50, 0});
    // Counts presses apart from the tutorial's own handler, so a test can tell that the touch
    // really reached the button.
    button->onClick.Add([this] { ++pressed; });
    garage->AddComponent<UI_BasicMonitor>()->uiPanels.emplace_back(panel);
  }
  static Order Step(const std::string& key, const std::string& uiButton = "", bool through = false) {
    Order o;
    o.uiButton = uiButton;
    // Centred on the garage button and larger than it (200 x 80 round 120 x 60), so a tap at the
    // button's centre falls inside the spotlight.
    o.focusRect = {100, 50, 200, 80};
    o.focusThrough = through;
    o.messageContents = key;
    o.messagePosition = {0, -150, 0};
    return o;
  }
  // The key goes up again in a frame of its own, so the next call counts as a new press.
  void Back() {
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    EngineTest::Step();
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    EngineTest::Step();
  }
  // A tap at a point of the 1280 x 720 widget screen (origin at its centre).
  void TapAt(float x, float y) { Tap(640 + x, 360 + y); }
  engine::UIButton* button = nullptr;
  int pressed = 0;
};

TEST_F(UI_TutorialTest, ThreeStepsCloseOnTheFourthAdvanceAndReportStartAndEndOnce) {
  UI_Tutorial* t = UI_Tutorial::Show({Step("first"), Step("second"), Step("third")});
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(UI_Tutorial::instance.get(), t);
  EngineTest::Step();
  EXPECT_EQ(t->orderIndex(), 0);
  ASSERT_NE(t->message(), nullptr);
  // Kept so that the next advance can be checked to close this very bubble.
  UI_Message* first = t->message();
  EXPECT_EQ(first->UI_icon->spriteName(), UI_Tutorial::ICON_NAME);
  EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(0, -150, 0));
  EXPECT_TRUE(t->UI_nextButton->activeSelf());
  EXPECT_EQ(CountLogs("start_tutorial"), 1);

  Back();
  EXPECT_EQ(t->orderIndex(), 1);
  EXPECT_TRUE(first->isClose) << "each step replaces the bubble";
  TapAt(500, -300);  // the next control
  EXPECT_EQ(t->orderIndex(), 2);
  // Refs, because the raw pointers may not be used once the closed objects are destroyed; a Ref
  // turns false instead.
  engine::Ref<UI_Tutorial> tutorial(t);
  engine::Ref<UI_Message> last(t->message());
  // The third advance after step 0 makes the index 3, which equals the number of steps, so the
  // tutorial closes instead of showing another one.
  t->message()->OnBack();  // the bubble's own button
  EXPECT_TRUE(t->isClose);
  EXPECT_EQ(CountLogs("start_tutorial"), 1);
  EXPECT_EQ(CountLogs("end_tutorial"), 1);
  // Closing only hides a screen at first; these frames carry the test past the delayed destroy.
  EngineTest::Step(70);
  EXPECT_FALSE(tutorial) << "the tutorial is gone";
  EXPECT_FALSE(last) << "and its last bubble with it";
}

TEST_F(UI_TutorialTest, AStepWithAButtonWaitsForItThroughTheSpotlight) {
  OpenGarage();
  // This step names no button, so reaching it must switch the next control on again.
  Order elsewhere = Step("done");
  elsewhere.focusRect = {-300, -200, 100, 100};
  UI_Tutorial* t = UI_Tutorial::Show({Step("tap upgrade", "Upgrade Button", true), elsewhere});
  EngineTest::Step();
  EXPECT_FALSE(t->nextEnable());
  EXPECT_FALSE(t->UI_nextButton->activeSelf());
  // Both routes end in the tutorial's OnBack, which ignores them while _nextEnable is false.
  Back();
  t->message()->OnBack();
  EXPECT_EQ(t->orderIndex(), 0) << "neither the back key nor the bubble moves a waiting step on";
  // One tap runs two handlers on the button: the garage's counter and the tutorial's one-shot,
  // which moves the index from 0 to 1.
  TapAt(100, 50);
  EXPECT_EQ(pressed, 1) << "inside it the touch reaches the button below";
  EXPECT_EQ(t->orderIndex(), 1);
  EXPECT_TRUE(t->nextEnable());
  EXPECT_EQ(t->orderIndex(), 1) << "the one-shot handler went with its first press";
  EXPECT_EQ(pressed, 1) << "the next step's spotlight lets nothing through: its blocker took the touch";
}

TEST_F(UI_TutorialTest, AStepWhoseButtonIsMissingFallsBackToTheNextControl) {
  OpenGarage();
  // An inactive button is not found by name, so the first step must behave like the second, whose
  // button does not exist at all.
  button->gameObject()->SetActive(false);
  UI_Tutorial* t = UI_Tutorial::Show({Step("tap upgrade", "Upgrade Button", true), Step("gone", "No Such Button")});
  EngineTest::Step();
  EXPECT_TRUE(t->nextEnable());
  Back();
  EXPECT_EQ(t->orderIndex(), 1);
  EXPECT_TRUE(t->nextEnable());
}

TEST_F(UI_TutorialTest, TheSpotlightPlacesItsFramesAndBlockers) {
  UI_Tutorial* t = UI_Tutorial::Show({Step("look")});
  EngineTest::Step();
  UI_Focus* f = t->UI_focus.get();
  ASSERT_NE(f, nullptr);
  // The rectangle is centred at (100, 50), so it spans x 0 to 200 and y 10 to 90; the positions
  // below follow from these edges.
  f->Focus({100, 50, 200, 80}, true);
  EXPECT_EQ(f->UI_outsidePanel->clipOffset, engine::Vector2(100, 50));
  EXPECT_EQ(f->UI_outsidePanel->baseClipRegion, engine::Vector4(0, 0, 200, 80));
  // One frame lies a unit inside each edge and the other a unit outside: 200 gives 198 and 202, 80
  // gives 78 and 82.
  const int sizes[2][2] = {{198, 78}, {202, 82}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(f->UI_insdieFrames[i]->width(), sizes[i][0]);
    EXPECT_EQ(f->UI_insdieFrames[i]->height(), sizes[i][1]);
    EXPECT_EQ(f->UI_insdieFrames[i]->transform()->localPosition(), engine::Vector3(100, 50, 0));
  }
  // The side blockers' centres lie 1500 beyond the edges, in a space shifted by 3000: 3000 + 0 -
  // 1500 = 1500 and 3000 + 200 + 1500 = 4700. The upper and lower ones lie 1000 beyond: 90 + 1000
  // and 10 - 1000.
  EXPECT_EQ(f->boxColliders[0]->center.x, 1500);
  EXPECT_EQ(f->boxColliders[1]->center.x, 4700);
  EXPECT_EQ(f->boxColliders[2]->center.y, 1090);
  EXPECT_EQ(f->boxColliders[3]->center.y, -990);
  EXPECT_FALSE(f->UI_focusButton->enabled());

  // Without touch-through there is no gap to leave: the first blocker returns to the middle of
  // that shifted space, and the focus button takes over the rectangle itself.
  f->Focus({-20, 10, 60, 40}, false);
  EXPECT_EQ(f->boxColliders[0]->center, engine::Vector3(3000, 0, 0)) << "one blocker covers the view";
  EXPECT_TRUE(f->UI_focusButton->enabled());
  EXPECT_EQ(f->UI_focusButton->center, engine::Vector3(-20, 10, 0));
  EXPECT_EQ(f->UI_focusButton->size, engine::Vector3(60, 40, 0));
  EXPECT_EQ(f->UI_insdieFrames[1]->width(), 62);
}

}  // namespace
