/*
 * Checks the display text for grouping, rounding and sign, then its independence from the C
 * locale. The last test expects the same text rules from SingleTool for float input.
 */
#include "core/DoubleTool.h"

#include <gtest/gtest.h>

#include <clocale>

#include "core/SingleTool.h"

TEST(DoubleTool, ToStringN_GroupsThousandsAndShowsOneDecimal) {
  struct Case {
    double value;
    const char* expected;
  };
  // 999.96 rounds to 1000.0 before grouping and so gains a separator, while -0.04 rounds to 0 and
  // loses its sign. 1234567.25 and -2.75 are exact halves in binary and round away from zero.
  for (const Case& c : std::vector<Case>{{0.04, "0"},
                                         {-0.04, "0"},
                                         {12.5, "12.5"},
                                         {100.0, "100"},
                                         {999.96, "1,000"},
                                         {1234.0, "1,234"},
                                         {-1234.56, "-1,234.6"},
                                         {10.05, "10.1"},
                                         {1234567.25, "1,234,567.3"},
                                         {-2.75, "-2.8"},
                                         {1000000.0, "1,000,000"},
                                         {1000000.05, "1,000,000.1"},
                                         {123456.0, "123,456"}}) {
    EXPECT_EQ(DoubleTool::ToStringN_(c.value), c.expected) << c.value;
  }
}

TEST(DoubleTool, ToStringN_IgnoresTheLocale) {
  // German writes 1.234,5, so the C library would print a decimal comma.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "German locale not installed";
  const std::string text = DoubleTool::ToStringN_(1234.5);
  // The locale belongs to the whole process, so it goes back to C before other tests run.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(text, "1,234.5");
}

TEST(SingleTool, ToStringN_MatchesDoubleFormatting) {
  EXPECT_EQ(SingleTool::ToStringN_(1234.5f), "1,234.5");
  // -0.25 is exact in float too, so it takes the same half rule.
  EXPECT_EQ(SingleTool::ToStringN_(-0.25f), "-0.3");
}
