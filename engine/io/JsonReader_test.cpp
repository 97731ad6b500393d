/*
 * Checks JsonReader by what a caller can observe: the return value, the target variable, the path
 * and the exact log lines. The tests of typed reads build their tree with Json::parse, so that
 * only the read under test can log, while the last test feeds raw text through JsonReader::Parse.
 * Messages arrive in `logs`, which the fixture shares among all cases of a test, so table-driven
 * cases clear it before each read.
 */
#include "engine/io/JsonReader.h"

#include <cmath>
#include <cstring>

#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// The int8_t base sets the accepted range: ReadValue checks the underlying number, not the
// enumerators, so 200 is refused against -128 to 127.
enum class Gear : int8_t { Reverse = -1, Neutral = 0, First = 1 };

class JsonReaderTest : public EngineTest {
 protected:
  // What reading `text` as a T into a variable holding `start` gives: "= value"
  // when read, else the message logged (and the variable must be untouched).
  template <class T>
  std::string Try(const char* text, T start = T{}) {
    logs.clear();
    JsonReader r("file.json");
    Json j = Json::parse(text);
    T v = start;
    if (r.ReadValue(j, v)) {
      // A text is returned bare because dump would add quotes; numbers go through dump, so a float
      // read from 3 shows as 3.0.
      if constexpr (std::is_same_v<T, std::string>)
        return "= " + v;
      else if constexpr (std::is_enum_v<T>)
        return "= " + std::to_string(static_cast<int>(v));
      else
        return "= " + Json(v).dump();
    }
    // Floats are compared by their bytes: a NaN start would differ from itself under ==, and a
    // change from 0.0 to -0.0 would go unnoticed.
    bool untouched;
    if constexpr (std::is_floating_point_v<T>)
      untouched = std::memcmp(&v, &start, sizeof v) == 0;
    else
      untouched = v == start;
    EXPECT_TRUE(untouched) << text;
    EXPECT_EQ(r.errors(), 1) << text;
    // Any other number of lines becomes text that matches no expectation, which also avoids
    // indexing an empty log.
    return logs.size() == 1 ? logs[0].second : "(" + std::to_string(logs.size()) + " log lines)";
  }
};

TEST_F(JsonReaderTest, ValuesAreReadOnlyWhenTheirKindAndRangeFit) {
  struct Case {
    std::string got, want;
  };
  // The range in a message tells which step refused the number. For uint8_t, 256 passes the 64-bit
  // read and fails the narrowing, giving 0 to 255; for uint32_t, -1 already fails the unsigned
  // 64-bit read, giving that wider range.
  const Case cases[] = {
      {Try<int>("5"), "= 5"},
      {Try<int>("-7.0"), "= -7"},
      {Try<int>("2.5", 9), "file.json: expected a whole number, found the number 2.5"},
      {Try<int>("2147483648"), "file.json: the number 2147483648 is out of range (-2147483648 to 2147483647)"},
      {Try<int>("-1e300"), "file.json: the number -1e+300 is out of range (-9223372036854775808 to 9223372036854775807)"},
      {Try<int>("\"5\""), "file.json: expected a whole number, found a text"},
      {Try<int>("true"), "file.json: expected a whole number, found true"},
      {Try<int>("null"), "file.json: expected a whole number, found null"},
      {Try<uint8_t>("255"), "= 255"},
      {Try<uint8_t>("256"), "file.json: the number 256 is out of range (0 to 255)"},
      {Try<uint32_t>("-1"), "file.json: the number -1 is out of range (0 to 18446744073709551615)"},
      {Try<int64_t>("9223372036854775807"), "= 9223372036854775807"},
      {Try<int64_t>("9223372036854775808"),
       "file.json: the number 9223372036854775808 is out of range (-9223372036854775808 to 9223372036854775807)"},
      {Try<uint64_t>("18446744073709551615"), "= 18446744073709551615"},
      {Try<uint64_t>("1.9e19"), "file.json: the number 1.9e+19 is out of range (0 to 18446744073709551615)"},
      {Try<float>("0.25"), "= 0.25"},
      {Try<float>("3"), "= 3.0"},
      {Try<float>("1e39", 1.0f), "file.json: the number 1e+39 is out of range (-3.4028235e+38 to 3.4028235e+38)"},
      {Try<float>("[1]"), "file.json: expected a number, found an array"},
      {Try<double>("1e300"), "= 1e+300"},
      {Try<bool>("false", true), "= false"},
      {Try<bool>("0"), "file.json: expected true or false, found the number 0"},
      {Try<std::string>("\"gold\""), "= gold"},
      {Try<std::string>("{}", "keep"), "file.json: expected a text, found an object"},
      {Try<Gear>("-1"), "= -1"},
      {Try<Gear>("200"), "file.json: the number 200 is out of range (-128 to 127)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(JsonReaderTest, MembersAreReportedAtTheirPathWithTheirRange) {
  Json j = Json::parse(R"({"laps": 120, "width": 0.5, "name": "Coast",
    "points": [[0, 0, 0], [1, 2], {"x": 1}, [1, 2, "3"]], "list": 4})");
  JsonReader r("Tracks/Coast.json");
  int laps = 3;
  float width = 8;
  std::string name, missing = "none";
  EXPECT_FALSE(r.Read(j, "laps", laps, 1, 99));
  EXPECT_EQ(laps, 3);
  EXPECT_TRUE(r.Read(j, "width", width, 0.1f, 20.0f));
  EXPECT_FLOAT_EQ(width, 0.5f);
  EXPECT_FALSE(r.Read(j, "width", width, 1.0f, 20.0f));
  EXPECT_TRUE(r.Read(j, "name", name, JsonReader::Required));
  EXPECT_FALSE(r.Read(j, "title", missing));  // optional: quiet
  EXPECT_FALSE(r.Read(j, "title", missing, JsonReader::Required));
  EXPECT_EQ(missing, "none");
  std::vector<int> counts;
  EXPECT_TRUE(r.ForEach(j, "points", [&](const Json& p) {
    float f[3] = {0, 0, 0};
    // A refused element counts as 0 and does not stop the walk, so ForEach still returns true and
    // the counts become 3, 2, 0, 0.
    counts.push_back(static_cast<int>(r.ReadFloats(p, f, 2, 3)));
  }));
  EXPECT_EQ(counts, (std::vector<int>{3, 2, 0, 0}));
  // A member of the wrong kind is logged even though it is optional; the absent one below stays
  // quiet. Neither may reach the callback.
  EXPECT_FALSE(r.ForEach(j, "list", [](const Json&) { ADD_FAILURE(); }));
  EXPECT_FALSE(r.ForEach(j, "none", [](const Json&) { ADD_FAILURE(); }));
  EXPECT_EQ(r.path(), "");  // every step back out again
  // In call order; successful reads and the quiet optional misses add no line.
  std::vector<std::string> want = {
      "Tracks/Coast.json: laps: the number 120 is out of range (1 to 99)",
      "Tracks/Coast.json: width: the number 0.5 is out of range (1 to 20)",
      "Tracks/Coast.json: title: missing",
      "Tracks/Coast.json: points[2]: expected 2 to 3 numbers, found an object",
      "Tracks/Coast.json: points[3][2]: expected a number, found a text",
      "Tracks/Coast.json: list: expected an array, found the number 4",
  };
  std::vector<std::string> got;
  for (auto& [type, line] : logs) got.push_back(line);
  EXPECT_EQ(got, want);
  EXPECT_EQ(r.errors(), static_cast<int>(want.size()));
}

TEST_F(JsonReaderTest, MembersOfSomethingThatIsNoObjectAreAFault) {
  JsonReader r("a.json");
  Json j = Json::parse("[1, 2]");
  int n = 4;
  {
    // Both guards need names: a Scope cuts the path back when destroyed, so an unnamed one would
    // undo its step at once.
    auto at = r.Enter("rows");
    auto row = r.Enter(1);
    EXPECT_EQ(r.path(), "rows[1]");
    // The message stops at rows[1] without ".n" because Read looks the member up before it enters
    // the name.
    EXPECT_FALSE(r.Read(j, "n", n));
  }
  EXPECT_EQ(n, 4);
  EXPECT_TRUE(HasLog(LogType::Error, "a.json: rows[1]: expected an object, found an array"));
}

TEST_F(JsonReaderTest, ParseFaultsGiveLineAndColumn) {
  struct Case {
    std::string text, log;
  };
  // One bracket past the limit, and exactly the limit.
  std::string deep(JsonReader::kMaxDepth + 1, '['), fine(JsonReader::kMaxDepth, '[');
  // Columns count from 1 and point at the start of an overflowing number, as in 1e999 at column
  // 11. In the nesting case the object is level 1, so the 100th bracket opens level 101; five
  // characters precede the brackets, which puts it at column 105.
  const Case cases[] = {
      {"{\"a\": 1,\n  oops\n}", "f.json:2:3: malformed JSON: syntax error while parsing object key"},
      {"{\"speed\": 1e999}", "f.json:1:11: malformed JSON: number overflow parsing '1e999'"},
      {"[1,\n -1e400]", "f.json:2:2: malformed JSON: number overflow parsing '-1e400'"},
      {"", "f.json:1:1: malformed JSON: syntax error while parsing value - unexpected end of input"},
      {"{} x", "f.json:1:4: malformed JSON: syntax error while parsing value - invalid literal"},
      {"[\"\xC3\x28\"]", "f.json:1:4: malformed JSON: syntax error while parsing value - invalid string: ill-formed UTF-8"},
      // The object is the first level; the string's brackets are no levels at all.
      {"{\"k\": \"[[[\",\n\"d\": " + deep, "f.json:2:" + std::to_string(5 + JsonReader::kMaxDepth) +
                                                  ": malformed JSON: nested deeper than 100 levels"},
  };
  for (const Case& c : cases) {
    logs.clear();
    JsonReader r("f.json");
    // A recognisable value, to show that a failed parse does not overwrite the target.
    Json out = 7;
    EXPECT_FALSE(r.Parse(c.text, out)) << c.text;
    EXPECT_EQ(out, Json(7)) << "the target is left as it was";
    ASSERT_EQ(logs.size(), 1u) << c.text;
    // Only the beginning is compared, leaving the rest of the parser's wording free.
    EXPECT_EQ(logs[0].second.substr(0, c.log.size()), c.log);
  }
  // A fresh reader, so the final error count covers just the two parses that must succeed.
  JsonReader r("f.json");
  Json out;
  EXPECT_TRUE(r.Parse(fine + std::string(JsonReader::kMaxDepth, ']'), out));
  EXPECT_TRUE(r.Parse(R"({"a": [1, {"b": null}], "c": "\u00e9", "a": 2})", out));
  EXPECT_EQ(out, Json::parse(R"({"a": 2, "c": "\u00e9"})"));  // a repeated member keeps its last value
  EXPECT_EQ(r.errors(), 0);
}

}  // namespace
}  // namespace engine
