/*
 * Checks that mixed values append in order, that emptying a builder returns that same builder with
 * its storage, and that sb2 holds an outer text while a helper reuses sb. The tests share the
 * static builders, so they empty them before comparing texts.
 */
#include "core/StringBuilderTool.h"

#include <gtest/gtest.h>

namespace {
// Stands for game code that builds its own text in sb.
std::string LapLabel(int lap) { return StringBuilderTool::Empty().Append("Lap ").Append(lap).ToString(); }
}  // namespace

TEST(StringBuilderTool, AppendsMixedValues) {
  // A space fits both the char overload and the integral template; the non-template wins, so it
  // prints as a character, not as 32.
  auto& text = StringBuilderTool::empty().Append("Speed ").Append(12.5f).Append(' ').Append(-3).Append(' ').Append(0.1);
  EXPECT_EQ(text.ToString(), "Speed 12.5 -3 0.1");
  EXPECT_EQ(text.length(), text.ToString().size());
  StringBuilderTool::empty().Append(std::size_t{7}).Append(std::string("km"));
  EXPECT_EQ(StringBuilderTool::sb.ToString(), "7km");
}

TEST(StringBuilderTool, EmptyReturnsTheSharedBuilderAndKeepsItsStorage) {
  // 1000 characters outgrow the 256 reserved at construction, so the capacity compared below is a
  // grown one.
  StringBuilderTool::sb.Append(std::string(1000, 'x'));
  const auto capacity = StringBuilderTool::sb.str().capacity();
  const char* storage = StringBuilderTool::sb.str().data();
  EXPECT_EQ(&StringBuilderTool::empty(), &StringBuilderTool::sb);
  EXPECT_EQ(StringBuilderTool::sb.length(), 0u);
  EXPECT_EQ(StringBuilderTool::sb.str().capacity(), capacity);
  EXPECT_EQ(StringBuilderTool::sb.str().data(), storage);

  StringBuilderTool::sb2.Append("old");
  EXPECT_EQ(&StringBuilderTool::Empty2(), &StringBuilderTool::sb2);
  EXPECT_EQ(StringBuilderTool::sb2.length(), 0u);

  StringBuilderTool::Builder own;
  own.Append("abc");
  EXPECT_EQ(&StringBuilderTool::Empty(own), &own);
  EXPECT_EQ(own.length(), 0u);
}

TEST(StringBuilderTool, TextInSb2SurvivesCallsThatUseSb) {
  auto& outer = StringBuilderTool::empty2().Append("Race: ");
  // LapLabel returns a copy, so its second call can empty sb without changing the first label.
  outer.Append(LapLabel(2)).Append(", ").Append(LapLabel(3));
  EXPECT_EQ(outer.ToString(), "Race: Lap 2, Lap 3");
  EXPECT_EQ(StringBuilderTool::sb.ToString(), "Lap 3");
}
