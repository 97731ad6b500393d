// The speech bubble: its frame around the text (and icon), the pointer on
// each side with its tip on the opener's anchor, the width limit, and what
// the back operation and the auto-close do.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"
#include "ui/UI_Message.h"

namespace {

using Side = UI_Message::PointPosition;

// Opens bubbles with one fixed text, so that sizes can be compared from one bubble to the next
// within a test.
class UI_MessageTest : public engine::EngineTest {
 protected:
  // Sets no callback and no timer. The step lets Start run; without it the frame and pointer would
  // not be placed yet.
  UI_Message* Open(Side side, float ratio, const std::string& icon = "", int limit = -1) {
    UI_Message* m = UI_Message::Show(nullptr, icon, UI_Message::ICON_HEIGHT, "Tap the garage to upgrade.", side,
                                     ratio, nullptr, limit, 0);
    EXPECT_NE(m, nullptr);
    Step();  // laid out when it starts
    return m;
  }
  // Leaves z out, as the layout keeps the z of the text and icon.
  static void ExpectAt(const engine::Component* c, float x, float y, const char* what) {
    engine::Vector3 p = c->transform()->localPosition();
    EXPECT_NEAR(p.x, x, 1e-3f) << what;
    EXPECT_NEAR(p.y, y, 1e-3f) << what;
  }
};

// The expected sizes are built from the label's measured width and height, so the four cases do
// not depend on how wide the font draws the text.
TEST_F(UI_MessageTest, TheFramePointerAndContainerFollowTheText) {
  struct Case {
    Side side;
    float ratio;
    float pointX, pointY;  // as fractions: x of w, y of h, plus the 11-unit gap by side
    float angle, scaleY;
  };
  // On Top and Bottom a ratio r gives the x fraction r - 0.5, so 0.25 becomes -0.25. On Left and
  // Right it gives the y fraction 0.5 - r, so 0 becomes 0.5, the upper end. The Right pointer is
  // turned by -90 degrees, which reads back as 270.
  const Case cases[] = {
      {Side::Bottom, 0.5f, 0, -0.5f, 0, -1},
      {Side::Top, 0.25f, -0.25f, 0.5f, 0, 1},
      {Side::Left, 0.5f, -0.5f, 0, 90, 1},
      {Side::Right, 0.0f, 0.5f, 0.5f, 270, 1},
  };
  for (const Case& c : cases) {
    UI_Message* m = Open(c.side, c.ratio);
    float w = m->UI_contents->width() + 2 * m->FRAME_WIDHT_SPACE;
    float h = m->UI_contents->height() + 2 * m->FRAME_HEIGHT_SPACE;
    EXPECT_EQ(m->UI_frame->width(), static_cast<int>(w));
    EXPECT_EQ(m->UI_frame->height(), static_cast<int>(h));
    EXPECT_EQ(m->UI_frameShadow->width(), static_cast<int>(w));
    EXPECT_EQ(m->UI_frameGuide->width(), static_cast<int>(w + 2));
    EXPECT_EQ(m->UI_frameBoxCollider->size.y, h);
    ExpectAt(m->UI_contents.get(), -m->UI_contents->width() / 2.0f, 0, "text starts half its width left");
    ExpectAt(m->UI_quitButton.get(), w / 2, h / 2, "close button at the top-right corner");
    // The gap lies outside the frame on the pointer's own axis, so one of the two is zero on each
    // side.
    float gapX = c.side == Side::Left ? -11 : c.side == Side::Right ? 11 : 0;
    float gapY = c.side == Side::Top ? 11 : c.side == Side::Bottom ? -11 : 0;
    float px = c.pointX * w + gapX, py = c.pointY * h + gapY;
    ExpectAt(m->UI_point.get(), px, py, "pointer");
    EXPECT_NEAR(m->UI_point->transform()->localEulerAngles().z, c.angle, 0.01f);
    EXPECT_EQ(m->UI_point->transform()->localScale().y, c.scaleY);
    EXPECT_NEAR(m->UI_action->transform()->localPosition().x, -px, 1e-3f);
    EXPECT_NEAR(m->UI_action->transform()->localPosition().y, -py, 1e-3f);
  }
}

// The layout in fixed numbers: 30 + 2 * 50 = 130 wide, 20 + 2 * 20 = 60 high, and the pointer 11
// below the lower edge at -30 - 11 = -41.
TEST_F(UI_MessageTest, AThirtyByTwentyTextPointingDown) {
  UI_Message* m = UI_Message::Show(nullptr, "Now", Side::Bottom, 0.5f, nullptr, -1, 0);
  // "Now" at 16 units with 4 of line spacing is 30 x 20 in the shipped font.
  m->UI_contents->set_fontSize(16);
  m->UI_contents->set_spacingY(4);
  // Start measures the text in this step, so the font settings have to be in place before it.
  Step();
  // The numbers below rest on this size, so the test stops here if the font measures differently.
  ASSERT_EQ(m->UI_contents->width(), 30);
  ASSERT_EQ(m->UI_contents->height(), 20);
  EXPECT_EQ(m->UI_frame->width(), 130);
  EXPECT_EQ(m->UI_frame->height(), 60);
  ExpectAt(m->UI_point.get(), 0, -41, "pointer");
  EXPECT_EQ(m->UI_point->transform()->localScale().y, -1) << "mirrored";
  ExpectAt(m->UI_action->transform(), 0, 41, "content container");
}

TEST_F(UI_MessageTest, ThePointersTipSitsOnTheAnchor) {
  engine::UIRoot* root = engine::UIBuild::Root();
  (void)root;
  // Off the centre on both axes, so a bubble that ignored its opener would fail.
  engine::GameObject* anchor = engine::UIBuild::Child(UI::root()->gameObject(), "Anchor", {-300, 120, 0});
  UI_Message* m = UI_Message::Show(anchor->transform(), "Repair!", Side::Left, 0.3f, nullptr, -1, 0);
  Step();
  // World positions, since the pointer and the anchor have different parents.
  engine::Vector3 tip = m->UI_point->transform()->position(), at = anchor->transform()->position();
  EXPECT_NEAR(tip.x, at.x, 1e-5f);
  EXPECT_NEAR(tip.y, at.y, 1e-5f);
  EXPECT_TRUE(m->isEmbedded) << "a bubble with an opener lives in the opener's screen";
}

TEST_F(UI_MessageTest, AnIconSitsLeftOfTheTextAndAMissingOneIsRemoved) {
  UI_Message* plain = Open(Side::Top, 0.5f);
  // The width without an icon is the base for both comparisons below.
  int textOnly = plain->UI_frame->width();
  UI_Message* m = Open(Side::Top, 0.5f, "Image - Tools (128)");
  ASSERT_TRUE(m->UI_icon);
  EXPECT_EQ(m->UI_icon->height(), UI_Message::ICON_HEIGHT);
  EXPECT_EQ(m->UI_icon->width(), UI_Message::ICON_HEIGHT) << "a square picture keeps its aspect";
  // The icon adds its gap and its width, 20 + 35 = 55.
  EXPECT_EQ(m->UI_frame->width(), textOnly + static_cast<int>(UI_Message::ICON_SPACE) + UI_Message::ICON_HEIGHT);
  float labelX = m->UI_contents->transform()->localPosition().x;
  // Half of those 55 units, 27.5, moves the text right of where it would start alone.
  EXPECT_NEAR(labelX, -m->UI_contents->width() / 2.0f + (UI_Message::ICON_SPACE + UI_Message::ICON_HEIGHT) / 2, 1e-3f);
  EXPECT_NEAR(m->UI_icon->transform()->localPosition().x, labelX - UI_Message::ICON_SPACE, 1e-3f);

  // A name that the atlas lacks must give the same frame as no icon at all.
  UI_Message* missing = Open(Side::Top, 0.5f, "Image - No Such Picture");
  EXPECT_FALSE(missing->UI_icon);
  EXPECT_EQ(missing->UI_frame->width(), textOnly);
}

TEST_F(UI_MessageTest, AWidthLimitWrapsTheText) {
  // The unlimited bubble supplies the natural width and the height of one line.
  UI_Message* wide = Open(Side::Bottom, 0.5f);
  int natural = wide->UI_contents->width();
  int oneLine = wide->UI_contents->height();
  UI_Message* m = Open(Side::Bottom, 0.5f, "", natural / 2);
  EXPECT_EQ(m->UI_contents->width(), natural / 2);
  EXPECT_GT(m->UI_contents->height(), oneLine);
  // The 100 is the side margin of 50, twice.
  EXPECT_EQ(m->UI_frame->width(), natural / 2 + 100);
  UI_Message* roomy = Open(Side::Bottom, 0.5f, "", natural + 50);
  EXPECT_EQ(roomy->UI_contents->height(), oneLine) << "a limit wider than the text changes nothing";
}

TEST_F(UI_MessageTest, BackClosesOrAsksTheCallback) {
  UI_Message* plain = UI_Message::Show(nullptr, "Hello", Side::Top, 0.5f, nullptr, -1, 0);
  // Called before any step, so closing must work on a bubble that has not been laid out.
  plain->OnBack();
  EXPECT_TRUE(plain->isClose);

  std::vector<std::string> said;
  UI_Message* asked = UI_Message::Show(nullptr, "Hello", Side::Top, 0.5f,
                                       [&](UI_Message*, const std::string& what) { said.push_back(what); }, -1, 2);
  // 130 steps of 1/60 s are about 2.17 s, past the timer of 2 s.
  Step(130, 1.0 / 60);  // just over 2 s of engine time
  EXPECT_EQ(said, std::vector<std::string>{"Close"}) << "the auto-close asks the callback";
  EXPECT_FALSE(asked->isClose) << "and the callback did not close it";

  UI_Message* timed = UI_Message::Show(nullptr, "Hello", Side::Top, 0.5f, nullptr, -1, 0.5f);
  // The reference turns false once the object is destroyed, which the plain pointer cannot show.
  engine::Ref<UI_Message> alive(timed);
  timed->Close();
  // 45 steps are 0.75 s: past the timer of 0.5 s, but short of the destruction one second after
  // the close.
  Step(45, 1.0 / 60);  // the scheduled back after a manual close is harmless
  ASSERT_TRUE(alive) << "destroyed a second after the close, not before";
  EXPECT_TRUE(timed->isClose);
  // 30 more steps make 1.25 s in total, past that second.
  Step(30, 1.0 / 60);
  EXPECT_FALSE(alive);
}

}  // namespace
