/*
 * Checks the name taken from plain text and from the macro's own expression text.
 */
#include "core/VariableTool.h"

#include <gtest/gtest.h>

namespace {
// The macro's expression must compile, so it needs real members to name.
struct Bike {
  float speed = 0;
  int level = 0;
};
}  // namespace

TEST(VariableTool, GetVariableNameTakesTheLastMember) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The fourth text ends in a space that must be skipped; the last has no separator, so the scan
  // stops at the start of the text.
  for (const Case& c : {Case{"player.speed", "speed"}, Case{"x => x.speed", "speed"}, Case{"obj->level", "level"},
                        Case{"a.b.top_speed2 ", "top_speed2"}, Case{"level", "level"}}) {
    EXPECT_EQ(VariableTool::GetVariableName(c.text), c.expected) << c.text;
  }
}

TEST(VariableTool, MacroNamesTheMember) {
  Bike bike;
  const Bike* obj = &bike;
  EXPECT_EQ(VARIABLE_NAME(bike.speed), "speed");
  EXPECT_EQ(VARIABLE_NAME(obj->level), "level");
}
