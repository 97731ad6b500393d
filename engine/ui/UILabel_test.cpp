// Label layout under each overflow rule, alignment, and the digit groups of
// number texts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/NumberFormat.h"
#include "engine/render/Font.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UIBuild.h"
#include "engine/ui/UILabel.h"

namespace engine {
namespace {

// Expected widths come from the default font. A fatal failure in SetUp() skips the test body, so
// no test runs with a null font.
class UILabelTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_NE(Font::Default(), nullptr) << "DejaVu Sans is a build dependency";
  }
  // The label starts out resizing freely, so its width is the natural one until a test picks
  // another overflow rule.
  UILabel* Make(const std::string& text, int size = 20, int spacing = 0) {
    UILabel* l = UIBuild::Label(nullptr, "Label", text, size, 0);
    l->set_spacingY(spacing);
    return l;
  }
  static float Width(const std::string& text, int size) { return Font::Default()->MeasureWidth(text, size); }
};

TEST_F(UILabelTest, ResizingFreelyTakesTheNaturalSizeOfEachLine) {
  struct Case {
    const char* text;
    int size, spacing, lines;
  };
  for (Case c : {Case{"Garage", 20, 0, 1}, Case{"Garage\nShop", 30, 4, 2}, Case{"a\nbb\nccc", 16, 2, 3}}) {
    UILabel* l = Make(c.text, c.size, c.spacing);
    std::string widest = c.lines == 1 ? c.text : c.text == std::string("Garage\nShop") ? "Garage" : "ccc";
    // Rounds as ProcessText() does, so both sides land on the same whole number. For the height,
    // two lines at size 30 with spacing 4 make 68.
    EXPECT_EQ(l->width(), static_cast<int>(std::ceil(Width(widest, c.size) - 0.001f))) << c.text;
    EXPECT_EQ(l->height(), c.lines * (c.size + c.spacing)) << c.text;
    EXPECT_EQ(l->lineCount(), c.lines);
  }
}

TEST_F(UILabelTest, GrowingInHeightWrapsWordsAtTheWidth) {
  const std::string text = "The performance of the motorbike has been dropped. Please repair it!";
  UILabel* l = Make(text, 24);
  int natural = l->width();
  // The rule has to change before the width: while resizing freely, the layout would put the
  // natural width back.
  l->set_overflowMethod(UILabelOverflow::ResizeHeight);
  // A third of the one-line width cannot hold the text in fewer than three lines.
  l->set_width(natural / 3);
  EXPECT_EQ(l->width(), natural / 3);
  EXPECT_GE(l->lineCount(), 3);
  EXPECT_EQ(l->height(), l->lineCount() * 24);
  EXPECT_LE(l->printedSize().x, natural / 3.0f);
  // Widening again takes fewer lines.
  int lines = l->lineCount();
  l->set_width(natural);
  EXPECT_LT(l->lineCount(), lines);
}

TEST_F(UILabelTest, ShrinkingLowersTheFontSizeUntilTheTextFits) {
  UILabel* l = Make("One two three four five six seven eight nine ten", 40);
  l->set_overflowMethod(UILabelOverflow::ShrinkContent);
  l->SetDimensions(300, 80);
  EXPECT_LT(l->finalFontSize(), 40);
  EXPECT_LE(l->printedSize().y, 80.0f);
  EXPECT_LE(l->printedSize().x, 300.0f);
  // One size up would not have fitted.
  UILabel* probe = Make("One two three four five six seven eight nine ten", l->finalFontSize() + 1);
  // This rule wraps at the same width but never shrinks, so the probe's height is what the text
  // needs at the larger size.
  probe->set_overflowMethod(UILabelOverflow::ResizeHeight);
  probe->set_width(300);
  EXPECT_GT(probe->height(), 80);
  EXPECT_EQ(l->width(), 300) << "shrinking keeps the rectangle";
}

TEST_F(UILabelTest, ClampingDropsTheLinesBelowTheHeight) {
  UILabel* l = Make("a\nb\nc\nd", 20);
  l->set_overflowMethod(UILabelOverflow::ClampContent);
  // 45 holds two whole lines of 20, so "c" and "d" are dropped.
  l->SetDimensions(100, 45);
  EXPECT_EQ(l->lineCount(), 2);
}

TEST_F(UILabelTest, AlignmentFollowsThePivotUnlessSet) {
  UILabel* l = Make("MM", 20);
  l->set_overflowMethod(UILabelOverflow::ResizeHeight);
  l->set_width(200);  // pivot centre: the rectangle spans -100 .. 100
  // Finds the outer edges of the drawn glyphs. The start values are inverted, so the first quad
  // replaces both. The checks allow 3 units because a glyph's quad need not fill its advance.
  auto span = [&](float& x0, float& x1) {
    x0 = 1e9f, x1 = -1e9f;
    for (const UIQuad& q : l->geometry()) x0 = std::min(x0, q.x0), x1 = std::max(x1, q.x1);
  };
  float x0, x1;
  span(x0, x1);
  EXPECT_NEAR((x0 + x1) / 2, 0, 3) << "centred";
  // The pivot moves the rectangle and, with automatic alignment, also the side the text keeps to.
  l->set_pivot(UIPivot::Left);  // spans 0 .. 200
  span(x0, x1);
  EXPECT_NEAR(x0, 0, 3) << "left";
  // A set alignment wins over the left pivot, while the rectangle still ends at 200.
  l->set_alignment(UILabelAlignment::Right);
  span(x0, x1);
  EXPECT_NEAR(x1, 200, 3) << "right";
}

// Colour codes tint the glyphs after them, "[-]" goes back, and neither
// takes room; a bracket that is no code is drawn as text.
TEST_F(UILabelTest, ColourCodesTintWhatFollowsTakeNoRoomAndEndAtTheDash) {
  UILabel* plain = Make("12 Rowan", 20);
  UILabel* coded = Make("[FF1C1C]12[-] Rowan", 20);
  EXPECT_EQ(coded->width(), plain->width());
  const auto& quads = coded->geometry();
  // Codes and spaces give no quads, so the counts match. Quads 0 and 1 are the digits and quad 2
  // is the "R"; the fatal checks stop the test before a missing quad is indexed.
  ASSERT_EQ(quads.size(), plain->geometry().size());
  ASSERT_GE(quads.size(), 3u);
  EXPECT_NEAR(quads[0].color.r, 1, 1e-3f);
  EXPECT_NEAR(quads[0].color.g, 0x1C / 255.0f, 1e-3f);
  EXPECT_NEAR(quads[1].color.b, 0x1C / 255.0f, 1e-3f);
  EXPECT_EQ(quads[2].color, Color::white()) << "after [-] the label's own colour";
  Color c;
  // The length counts both brackets, 8 + 2 bytes, and the last pair, hex 80, is an alpha of 128.
  EXPECT_EQ(UILabel::ParseColorCode("[00FF0080]", 0, &c), 10u);
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-3f);
  // In turn: too few digits, letters that are not hex, two codes without a closing bracket, and no
  // bracket at all.
  for (const char* notCode : {"[FF1C1]", "[GG0000]", "[FF1C1C", "[-", "x"})
    EXPECT_EQ(UILabel::ParseColorCode(notCode, 0, nullptr), 0u) << notCode;
  UILabel* bracket = Make("[1]", 20);
  EXPECT_EQ(bracket->geometry().size(), 3u);
}

TEST(NumberFormat, N0GroupsThousands) {
  struct Case {
    long long value;
    const char* text;
  };
  // -250 checks that the sign does not count as a digit and draw a comma. The lowest 64-bit value
  // is written as a subtraction because its positive digits do not fit a long long, which also
  // means it cannot simply be negated.
  for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1500, "1,500"}, Case{-250, "-250"}, Case{-1234567, "-1,234,567"},
                 Case{1000000, "1,000,000"}, Case{-9223372036854775807LL - 1, "-9,223,372,036,854,775,808"}})
    EXPECT_EQ(NumberFormat::N0(c.value), c.text);
}

}  // namespace
}  // namespace engine
