/*
 * Checks both conversion directions, including that a negative integer parses as true.
 */
#include "core/BooleanTool.h"

#include <gtest/gtest.h>

TEST(BooleanTool, IntegerConversion) {
  EXPECT_EQ(BooleanTool::ToInteger(true), 1);
  EXPECT_EQ(BooleanTool::ToInteger(false), 0);
  EXPECT_FALSE(BooleanTool::Parse(0));
  for (int i : {1, 2, -1}) EXPECT_TRUE(BooleanTool::Parse(i)) << i;
}
