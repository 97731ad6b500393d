/*
 * Covers digits, the minus sign and characters that fall back to 0.
 */
#include "core/CharTool.h"

#include <gtest/gtest.h>

TEST(CharTool, ToInteger) {
  struct Case {
    char c;
    int expected;
  };
  for (const Case& c : {Case{'0', 0}, Case{'7', 7}, Case{'9', 9}, Case{'-', -1}, Case{'x', 0}, Case{'+', 0}}) {
    EXPECT_EQ(CharTool::ToInteger(c.c), c.expected) << c.c;
  }
}
