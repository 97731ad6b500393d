/*
 * Runs the text helpers over tables of small inputs, each paired with its expected output. Besides
 * the ordinary use, the tables hold the edges callers can run into: empty text, nothing found,
 * starts outside the list, surplus braces and malformed placeholders. Table-driven checks print
 * their input on failure, so the broken row can be told from the others.
 */
#include "core/stringTool.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

TEST(stringTool, Remove) {
  struct Case {
    std::string s, remove, expected;
  };
  // The first row needs two passes, since the second "ab" appears only after the first is gone.
  // The row with an empty removal also proves that the call returns at all.
  for (const Case& c : std::vector<Case>{{"aabb", "ab", ""},
                                         {"lap 1 lap 2", "lap ", "1 2"},
                                         {"speed", "x", "speed"},
                                         {"speed", "", "speed"},
                                         {"", "a", ""}}) {
    EXPECT_EQ(stringTool::Remove(c.s, c.remove), c.expected) << c.s << " - " << c.remove;
  }
}

TEST(stringTool, RemoveFirstAndLastChars) {
  // The zero at the end stays: stripping stops at the first other character and does not look
  // further.
  EXPECT_EQ(stringTool::RemoveFirstChars("00120", '0'), "120");
  EXPECT_EQ(stringTool::RemoveLastChars("1.500", '0'), "1.5");
  // When every character is stripped the result is an empty string, not an error.
  EXPECT_EQ(stringTool::RemoveFirstChars("000", '0'), "");
  EXPECT_EQ(stringTool::RemoveLastChars("///", '/'), "");
  EXPECT_EQ(stringTool::RemoveLastChars("abc", '/'), "abc");
}

TEST(stringTool, Substring) {
  const std::string text = "name=x; [bike] speed=12; power=3; [rider] speed=7";
  struct Case {
    std::string find, section, end;
    std::optional<std::string> expected;
  };
  // "speed=" occurs twice, so `find` selects which one is read. In the last row "power=" does
  // exist, but only before "[rider]", and the search does not go back.
  for (const Case& c : std::vector<Case>{{"[rider]", "speed=", ";", "7"},    // no end: rest of the text
                                         {"[bike]", "speed=", ";", "12"},    // section searched after find
                                         {"[bike]", "power", ";", "=3"},
                                         {"[car]", "speed=", ";", std::nullopt},
                                         {"[rider]", "power=", ";", std::nullopt}}) {
    EXPECT_EQ(stringTool::Substring(text, c.find, c.section, c.end), c.expected) << c.find << " " << c.section;
  }
}

TEST(stringTool, LineIndexOf) {
  const Lines lines{"track", "bike 1", "rider", "bike 2"};
  EXPECT_EQ(stringTool::LineIndexOf(lines, "bike", 0), 1);
  EXPECT_EQ(stringTool::LineIndexOf(lines, "bike", 2), 3);
  EXPECT_EQ(stringTool::LineIndexOf(lines, "track", 1), -1);
  EXPECT_EQ(stringTool::LineIndexOf(lines, "bike", 9), -1);

  EXPECT_EQ(stringTool::LastLineIndexOf(lines, "bike"), 3);
  // Going down from 2, "rider" does not match and "bike 1" at index 1 does; "bike 2" at 3 lies
  // behind the start.
  EXPECT_EQ(stringTool::LastLineIndexOf(lines, "bike", 2), 1);
  EXPECT_EQ(stringTool::LastLineIndexOf(lines, "rider", 1), -1);
  // 4 equals the number of lines, one past the last index. It is refused rather than pulled back
  // to 3, although "track" exists at 0.
  EXPECT_EQ(stringTool::LastLineIndexOf(lines, "track", 4), -1);
  EXPECT_EQ(stringTool::LastLineIndexOf(lines, "track", -1), -1);
  EXPECT_EQ(stringTool::LastLineIndexOf(Lines{}, "track"), -1);
}

TEST(stringTool, MakeBraceIndentation) {
  // The depth runs 1, 2, 1, 0, and then one '}' too many must leave it at 0, so "end" is not
  // indented. "x={1}" holds braces but does not start with one, so it changes nothing.
  Lines lines{"bike", "{", "wheel", "{", "size=2", "}", "x={1}", "}", "}", "end"};
  stringTool::MakeBraceIndentation(lines, 2);
  EXPECT_EQ(lines, (Lines{"bike", "{", "  wheel", "  {", "    size=2", "  }", "  x={1}", "}", "}", "end"}));

  Lines flat{"{", "a", "}"};
  // With a width of 0 the braces are still followed, but no spaces are added.
  stringTool::MakeBraceIndentation(flat, 0);
  EXPECT_EQ(flat, (Lines{"{", "a", "}"}));
}

TEST(stringTool, SplitAtRegexMatches) {
  struct Case {
    std::string s, pattern;
    Lines expected;
  };
  // The first pattern swallows the blank after the comma. "lap12time3" ends in a match, which
  // leaves an empty last piece, and empty text gives one empty piece rather than none.
  for (const Case& c : std::vector<Case>{{"a, b,c", ",\\s*", {"a", "b", "c"}},
                                         {"lap12time3", "[0-9]+", {"lap", "time", ""}},
                                         {"one", ";", {"one"}},
                                         {"", ";", {""}}}) {
    EXPECT_EQ(stringTool::Split(c.s, c.pattern), c.expected) << c.s;
  }
}

TEST(stringTool, FormatFillsPlaceholdersAndLeavesBadOnesAsWritten) {
  struct Case {
    std::string format, expected;
  };
  // Two arguments make 2 the first index that names none, which the "{2} left" row uses.
  const std::vector<std::string> args{"A", "30"};
  // Arguments may be taken out of order or more than once. The rows with a letter, no digits, no
  // closing brace or eleven digits must come back unchanged.
  for (const Case& c : std::vector<Case>{{"Class {0}: {1} stars", "Class A: 30 stars"},
                                         {"{1} km in class {0}", "30 km in class A"},
                                         {"{1}{1}", "3030"},
                                         {"{2} left", "{2} left"},
                                         {"{x} and {0}", "{x} and A"},
                                         {"open {0", "open {0"},
                                         {"{{0}} is {0}", "{0} is A"},
                                         {"{}", "{}"},
                                         {"{99999999999}", "{99999999999}"},
                                         {"", ""}}) {
    EXPECT_EQ(stringTool::Format(c.format, args), c.expected) << c.format;
  }
}
