/*
 * Checks the named colours against the engine's and each colour operation against hand-worked
 * channels. Exact comparison is used where a result must equal its input or limit, and a tolerant
 * one where arithmetic may round. Two pieces of shared state are touched, the last blend result
 * and the random source.
 */
#include "core/ColorTool.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Color;

namespace {
// Allows a few units in the last place, since divided or blended channels need not land exactly on
// the decimal literal.
void ExpectColorNear(const Color& actual, const Color& expected) {
  EXPECT_FLOAT_EQ(actual.r, expected.r);
  EXPECT_FLOAT_EQ(actual.g, expected.g);
  EXPECT_FLOAT_EQ(actual.b, expected.b);
  EXPECT_FLOAT_EQ(actual.a, expected.a);
}
}  // namespace

TEST(ColorTool, NamedColoursMatchTheEngine) {
  EXPECT_EQ(ColorTool::yellow, Color::yellow());
  EXPECT_EQ(ColorTool::gray, Color::gray());
  EXPECT_EQ(ColorTool::grey, ColorTool::gray);
  EXPECT_EQ(ColorTool::clear, Color::clear());
  EXPECT_EQ(ColorTool::zero, ColorTool::clear);
  EXPECT_EQ(ColorTool::one, Color::white());
}

TEST(ColorTool, IntColorScalesTo0To1) {
  // 51 / 255 = 0.2, and the form without alpha fills in 255, which becomes 1.
  ExpectColorNear(ColorTool::IntColor(255, 51, 0), Color(1, 0.2f, 0, 1));
  ExpectColorNear(ColorTool::IntColor(0, 255, 102, 51), Color(0, 1, 0.4f, 0.2f));
}

TEST(ColorTool, LerpClampsTAndRemembersResult) {
  const Color base(0, 1, 0.2f, 0);
  const Color target(1, 0, 0.6f, 1);
  struct Case {
    float t;
    Color expected;
  };
  // The outer values of t are clamped to the two ends; at 0.5 blue is 0.2 + 0.4 * 0.5 = 0.4.
  for (const Case& c : std::vector<Case>{{-1, base}, {0.5f, Color(0.5f, 0.5f, 0.4f, 0.5f)}, {2, target}}) {
    SCOPED_TRACE(c.t);
    // Magenta matches none of the expected results, so a blend that was not stored would show.
    ColorTool::_color = ColorTool::magenta;
    const Color result = ColorTool::Lerp(base, target, c.t);
    ExpectColorNear(result, c.expected);
    EXPECT_EQ(ColorTool::_color, result);
  }
}

TEST(ColorTool, LerpValueStepsTowardTargetWithoutPassingIt) {
  const Color base(0.2f, 0.8f, 0.5f, 1);
  const Color target(0.5f, 0.6f, 0.5f, 0);
  // Red rises from 0.2 to 0.3, while green falls from 0.8 to 0.7 and alpha from 1 to 0.9.
  ExpectColorNear(ColorTool::LerpValue(base, target, 0.1f), Color(0.3f, 0.7f, 0.5f, 0.9f));
  // A step larger than every distance returns the target channels themselves, so exact equality
  // holds.
  EXPECT_EQ(ColorTool::LerpValue(base, target, 5), target);
  // The blue channel is already on its target and stays, even for a negative step.
  EXPECT_EQ(ColorTool::LerpValue(base, target, -0.1f).b, 0.5f);
}

TEST(ColorTool, ClampLimitsEveryChannel) {
  EXPECT_EQ(ColorTool::Clamp(Color(-1, 0.5f, 2, 0.1f), 0.2f, 0.8f), Color(0.2f, 0.5f, 0.8f, 0.2f));
}

TEST(ColorTool, RandomUsesTheSourceForRgbAndIsOpaque) {
  std::vector<float> values{0.1f, 0.7f, 0.3f};
  std::size_t next = 0;
  // Only three values are supplied because alpha takes no draw.
  ColorTool::SetRandomSource([&] { return values[next++]; });
  EXPECT_EQ(ColorTool::random(), Color(0.1f, 0.7f, 0.3f, 1));
  // Restoring the default also drops the lambda, which refers to locals of this test.
  ColorTool::SetRandomSource({});

  for (int i = 0; i < 100; ++i) {
    const Color c = ColorTool::random();
    for (float channel : {c.r, c.g, c.b}) {
      EXPECT_GE(channel, 0.0f);
      EXPECT_LE(channel, 1.0f);
    }
    EXPECT_EQ(c.a, 1.0f);
  }
}

TEST(ColorTool, ToIntScalesWithoutRounding) {
  const auto channels = ColorTool::ToInt(Color(1, 0.5f, 0.002f, 0));
  EXPECT_FLOAT_EQ(channels[0], 255);
  EXPECT_FLOAT_EQ(channels[1], 127.5f);
  // 0.002 * 255 stays 0.51; rounding would make it 1.
  EXPECT_FLOAT_EQ(channels[2], 0.51f);
  EXPECT_FLOAT_EQ(channels[3], 0);
}

TEST(ColorTool, ToIntStringPrintsWhole0To255Values) {
  EXPECT_EQ(ColorTool::ToIntString(Color(1, 0.5f, 0, 1)), "RGBA(255, 127, 0, 255)");
  // These channels are divided by 255 and multiplied back, and still print whole although the text
  // form truncates.
  EXPECT_EQ(ColorTool::ToIntString(ColorTool::IntColor(12, 200, 34, 99)), "RGBA(12, 200, 34, 99)");
}
