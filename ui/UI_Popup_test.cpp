// The generic popup: filling its button slots, presses reported by name,
// closing only through the callback, the auto-close, the shadow switch, and
// the layout of title, text and button row (with wrapping and shrinking).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/UIBoxCollider.h"
#include "ui/UI_Popup.h"

namespace {

// All popups of a test report into the one list, so a test that reuses it has to clear it in
// between.
class UI_PopupTest : public engine::EngineTest {
 protected:
  // Records and never closes, so a popup with this callback stays open after a press and can be
  // pressed again.
  UI_Popup::ButtonCallback Record() {
    return [this](UI_Popup*, const std::string& name) { pressed.push_back(name); };
  }
  // Sends a touch to the spot on the screen where the button's collider is, so it covers the
  // collider's place and the template's binding as well as the callback. Needs a step beforehand,
  // since Layout places the colliders.
  void TapButton(UI_Popup* p, int slot) {
    auto* b = p->UI_buttons[slot]->Get<engine::UIButton>(0);
    auto* area = b->GetComponent<engine::UIBoxCollider>();
    engine::Vector3 centre = b->transform()->TransformPoint(area->center);
    engine::Vector3 s = UI::camera()->WorldToScreenPoint(centre);
    // Press and release get a step each, so that the input is handled as a full tap.
    engine::Input::FeedTouch(0, s.x, s.y, engine::TouchAction::Down);
    Step();
    engine::Input::FeedTouch(0, s.x, s.y, engine::TouchAction::Up);
    Step();
  }
  std::vector<std::string> pressed;
};

TEST_F(UI_PopupTest, NoYesFillsTwoSlotsAndReportsPressesByName) {
  UI_Popup* p = UI_Popup::ShowNoYes("QUIT", "Leave the race?", Record(), true);
  ASSERT_NE(p, nullptr);
  Step();
  ASSERT_EQ(p->usedButtons().size(), 2u);
  EXPECT_TRUE(p->UI_buttons[0]->gameObject()->activeSelf());
  EXPECT_TRUE(p->UI_buttons[1]->gameObject()->activeSelf());
  EXPECT_FALSE(p->UI_buttons[2]->gameObject()->activeSelf()) << "the third slot stays as the template has it";
  EXPECT_EQ(p->UI_buttons[0]->Get<engine::UILabel>(2)->text(), "No");
  EXPECT_EQ(p->UI_buttons[1]->Get<engine::UILabel>(2)->text(), "Yes");
  TapButton(p, 1);
  TapButton(p, 0);
  // Names count from 1 and indices from 0, so tapping index 1 and then index 0 reports "2" and
  // "1".
  EXPECT_EQ(pressed, (std::vector<std::string>{"2", "1"}));
  EXPECT_FALSE(p->isClose) << "only the callback closes it";
  // The back key takes the route through OnBack and not through a button.
  engine::Input::FeedKey(engine::KeyCode::Escape, true);
  Step();
  EXPECT_EQ(pressed.back(), "Close");
}

// Runs without a step, because Show itself sets sprites and colours; only places and sizes wait
// for the start.
TEST_F(UI_PopupTest, ButtonColoursPickTheOrangeFrameOrATint) {
  UI_Popup* p = UI_Popup::ShowNOYes("", "Sure?", Record(), true);
  auto* no = p->UI_buttons[0]->Get<engine::UISprite>(1);
  auto* yes = p->UI_buttons[1]->Get<engine::UISprite>(1);
  EXPECT_EQ(no->spriteName(), UI_Popup::HIGHLIGHT1_SPRITE);
  EXPECT_EQ(p->UI_buttons[0]->Get<engine::UIButton>(0)->normalSprite, UI_Popup::HIGHLIGHT1_SPRITE);
  // The plain button keeps its own sprite and gets its look from the tint alone.
  EXPECT_NE(yes->spriteName(), UI_Popup::HIGHLIGHT1_SPRITE);
  EXPECT_NEAR(yes->color().a, UI_Popup::DEFAULT_BUTTON_COLOR.a, 1e-4f);
  EXPECT_NEAR(p->UI_buttons[0]->Get<engine::UILabel>(2)->color().r, 1, 1e-4f) << "white on orange";
}

TEST_F(UI_PopupTest, OkClosesOnItsButtonOrTheAutoClose) {
  bool closed = false;
  UI_Popup* p = UI_Popup::ShowOK("NOTICE", "Saved.", [&] { closed = true; }, true, 5);
  Step();
  // The tap reports "1", which the closing wrapper of this overload accepts.
  TapButton(p, 0);
  EXPECT_TRUE(p->isClose);
  EXPECT_TRUE(closed);

  // Record goes in as the callback itself, without the closing wrapper, so the list shows exactly
  // what the timer reports.
  UI_Popup* timed = UI_Popup::ShowOK("NOTICE", "Saved.", Record(), true, 5);
  // 290 steps of 1/60 s are about 4.83 s, just short of the 5 s; the 20 that follow bring it to
  // about 5.17 s.
  Step(290, 1.0 / 60);
  EXPECT_TRUE(pressed.empty());
  Step(20, 1.0 / 60);
  EXPECT_EQ(pressed, std::vector<std::string>{"Close"});
  (void)timed;

  pressed.clear();
  UI_Popup* early = UI_Popup::ShowOK("NOTICE", "Saved.", Record(), true, 5);
  early->Close();
  // About 5.33 s, so the timer's moment has passed while the popup was closed.
  Step(320, 1.0 / 60);
  EXPECT_TRUE(pressed.empty()) << "a popup closed before its time hears nothing";
}

TEST_F(UI_PopupTest, WithoutShadowTheDimmingIsGoneButStillBlocksTouches) {
  // A popup with its shadow gives the size and place to compare with.
  UI_Popup* lit = UI_Popup::ShowOK("", "x", true, 0);
  int width = lit->UI_shadow->width();
  engine::Vector3 at = lit->UI_shadow->transform()->localPosition();
  UI_Popup* p = UI_Popup::ShowOK("", "x", false, 0);
  EXPECT_EQ(p->UI_shadow->width(), 0);
  EXPECT_EQ(p->UI_shadow->height(), 0);
  EXPECT_NEAR(p->UI_shadow->transform()->localPosition().x, at.x - width, 1e-3f);
  auto* blocker = p->UI_shadow->GetComponent<engine::UIBoxCollider>();
  // The centre starts at zero in the template, so after the shift it equals the old width.
  EXPECT_NEAR(blocker->center.x, static_cast<float>(width), 1e-3f);
  // Compared in world space, where the shift of the sprite and that of the centre must cancel out.
  EXPECT_NEAR(p->UI_shadow->transform()->TransformPoint(blocker->center).x,
              lit->UI_shadow->transform()->TransformPoint(lit->UI_shadow->GetComponent<engine::UIBoxCollider>()->center).x,
              1e-5f)
      << "the blocker has not moved";
}

TEST_F(UI_PopupTest, LongTextWrapsAtTheMaximumWidthAndShrinksToTheMaximumHeight) {
  std::string line = "Upgrade your motorbike in the garage to ride faster on every road of the map. ";
  UI_Popup* wraps = UI_Popup::ShowOK("", line + line, true, 0);
  // Checked before the step, while the label still has its natural width; otherwise the limit
  // below would prove nothing.
  ASSERT_GT(wraps->UI_contents->width(), 1100) << "the text is naturally wider";
  Step();
  EXPECT_EQ(wraps->UI_contents->width(), 1100);
  EXPECT_EQ(wraps->UI_contents->overflowMethod(), engine::UILabelOverflow::ResizeHeight);
  EXPECT_GT(wraps->UI_contents->lineCount(), 1);
  std::string tall;
  // Twenty sentences are too high even when wrapped at 1100, so the second limit applies as well.
  for (int i = 0; i < 20; ++i) tall += line;
  UI_Popup* shrinks = UI_Popup::ShowOK("", tall, true, 0);
  int size = shrinks->UI_contents->fontSize();
  Step();
  EXPECT_EQ(shrinks->UI_contents->width(), 1100);
  EXPECT_EQ(shrinks->UI_contents->height(), 310);
  // The font size that was set stays as it is; the size actually drawn is the one that shrinks.
  EXPECT_LT(shrinks->UI_contents->finalFontSize(), size);
  EXPECT_LE(shrinks->UI_contents->printedSize().y, 310);
}

// Adds up the layout again from the template's own spacings, once for each branch, so other
// spacings in the template do not break the test.
TEST_F(UI_PopupTest, LayoutWithAndWithoutTitle) {
  for (bool titled : {false, true}) {
    UI_Popup* p = UI_Popup::ShowNoYes(titled ? "QUIT" : "", "Leave the race?", Record(), true);
    Step();
    // One line spacing less than the label's height, as in Layout.
    float c = static_cast<float>(p->UI_contents->height() - p->UI_contents->spacingY());
    // Two buttons and the one gap between them.
    float R = (p->BUTTON_SIZE.x + p->BUTTON_WIDTH_SPACE) * 2 - p->BUTTON_WIDTH_SPACE;
    float H = titled ? p->UI_title->height() + p->TITLE_BOTTOM_SPACE + p->TITLE_LINE_TOP_SPACE +
                           p->UI_titleLine->height() + p->TITLE_LINE_BOTTOM_SPACE + p->CONTENTS_TOP_SPACE + c
                     : c;
    // Without a title the gap under the text is TITLE_BOTTOM_SPACE, as Layout has no separate one
    // for that case.
    H += (titled ? p->CONTENTS_BOTTOM_SPACE : p->TITLE_BOTTOM_SPACE) + p->BUTTON_TOP_SPACE + p->BUTTON_SIZE.y;
    float top = H / 2;
    EXPECT_EQ(p->UI_titleLine->gameObject()->activeSelf(), titled);
    float topY = titled ? p->UI_title->transform()->localPosition().y : p->UI_contents->transform()->localPosition().y;
    EXPECT_NEAR(topY, top, 1e-3f) << "the title, or without one the text, at the top";
    // The buttons form one row centred on the popup, their tops one line.
    auto* first = p->UI_buttons[0]->Get<engine::UIButton>(0);
    auto* second = p->UI_buttons[1]->Get<engine::UIButton>(0);
    EXPECT_NEAR(first->transform()->localPosition().x, -R / 2, 1e-3f);
    EXPECT_NEAR(second->transform()->localPosition().x, -R / 2 + p->BUTTON_SIZE.x + p->BUTTON_WIDTH_SPACE, 1e-3f);
    EXPECT_EQ(first->transform()->localPosition().y, second->transform()->localPosition().y);
    // The frame holds everything with the bottom margin.
    float F = std::max({p->FRAME_MIN_WIDTH, static_cast<float>(p->UI_contents->width()), R}) + 2 * p->FRAME_WIDTH_SPACE;
    // The title's width is not part of this maximum, so the check holds as long as the title is
    // not the widest part.
    EXPECT_EQ(p->UI_frame->width(), static_cast<int>(F));
    EXPECT_EQ(p->UI_frame->height(), static_cast<int>(H + p->BUTTON_BOTTOM_SPACE + p->TITLE_TOP_SPACE));
    EXPECT_NEAR(p->UI_frame->transform()->localPosition().y, top + p->TITLE_TOP_SPACE, 1e-3f);
    // The frame's lower edge, from which the button frame is placed.
    EXPECT_NEAR(p->UI_buttonFrame->transform()->localPosition().y, -(top + p->BUTTON_BOTTOM_SPACE), 1e-3f);
    EXPECT_EQ(p->UI_frameGuide->width(), static_cast<int>(F) + 2);
    p->Close();
  }
}

}  // namespace
