/*
 * Checks that an integer cast to an enum keeps its value, named or not.
 */
#include "core/Int32Tool.h"

#include <gtest/gtest.h>

namespace {
enum class Gear : int { Neutral = 0, First = 1, Second = 2 };
}

TEST(Int32Tool, ToEnumKeepsNamedAndUnnamedValues) {
  EXPECT_EQ(Int32Tool::ToEnum<Gear>(2), Gear::Second);
  EXPECT_EQ(static_cast<int>(Int32Tool::ToEnum<Gear>(7)), 7);
}
