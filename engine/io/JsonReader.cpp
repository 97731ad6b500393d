/*
 * Parses JSON text into a tree and reads typed values from it, logging each problem with its
 * place. Parse runs the library's event parser into TreeBuilder and turns a failure into a line
 * and column. Later, Find and the Read functions check values in the tree and report through
 * Error, which prefixes the source and the member path built up by Enter. Parse and ParseFile
 * count their own errors in the same errors_ counter.
 */
#include "engine/io/JsonReader.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/io/File.h"

namespace engine {
namespace {

// Builds the tree from the parser's events, refusing deep nesting before it
// is built (the library's own tree builder has no such limit).
class TreeBuilder {
 public:
  explicit TreeBuilder(Json& root) : root_(root) {}

  // In these callbacks true lets the parser go on and false ends the parse.
  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(Json::number_integer_t v) { return Put(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(v); }
  bool string(Json::string_t& v) { return Put(std::move(v)); }
  bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }
  bool start_object(size_t) { return Open(Json::object()); }
  bool key(Json::string_t& k) {
    // Creates the member as null, to be filled by the next value. A repeated key finds the
    // existing member, so {"a": 1, "a": 2} ends with 2.
    member_ = &(*open_.back())[k];
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }
  bool parse_error(size_t position, const std::string& token, const Json::exception& e) {
    errorByte = position;
    // A number too large is reported after it was read: point at its start.
    if (dynamic_cast<const Json::out_of_range*>(&e) && token.size() < position) errorByte = position - token.size() + 1;
    message = e.what();
    return false;
  }

  size_t errorByte = 0;  // 1-based, as the parser counts; 0 when nesting stopped it
  std::string message;
  bool tooDeep = false;

 private:
  // Stores a value where the parse stands: as the root, at the end of the innermost array, or in
  // the member key() chose. The returned address stays good while on open_, because a container
  // only grows while it is the innermost one, after its children have been closed.
  template <class V>
  Json* Place(V&& v) {
    if (open_.empty()) {
      // Parentheses matter: with braces the library could take the value as a one-element list and
      // wrap it in an array.
      root_ = Json(std::forward<V>(v));
      return &root_;
    }
    Json* top = open_.back();
    if (top->is_array()) {
      top->emplace_back(std::forward<V>(v));
      return &top->back();
    }
    *member_ = Json(std::forward<V>(v));
    return member_;
  }
  template <class V>
  bool Put(V&& v) {
    Place(std::forward<V>(v));
    return true;
  }
  bool Open(Json empty) {
    // Tested before Place, so the container that is one level too deep is never added to the tree.
    if (open_.size() >= static_cast<size_t>(JsonReader::kMaxDepth)) {
      tooDeep = true;
      return false;
    }
    open_.push_back(Place(std::move(empty)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  Json& root_;
  // The containers still open, outermost first; the pointers lead into root_'s tree.
  std::vector<Json*> open_;
  Json* member_ = nullptr;
};

// 0-based offset of the bracket that opens one level more than allowed.
size_t TooDeepAt(std::string_view text) {
  // The builder is not told positions when it refuses a bracket, so the text is scanned again.
  // With a limit of 2, "[[[" gives offset 2.
  int depth = 0;
  // Brackets inside strings do not count, and an escaped quote does not end its string.
  bool inText = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inText) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonReader::kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// The library's message without its own tag and position, which the line and
// column in front of it already give.
std::string PlainMessage(std::string m) {
  if (!m.empty() && m[0] == '[') {
    size_t end = m.find("] ");
    if (end != std::string::npos) m.erase(0, end + 2);
  }
  if (m.rfind("parse error", 0) == 0) {
    size_t colon = m.find(": ");
    if (colon != std::string::npos) m.erase(0, colon + 2);
  }
  return m;
}

}  // namespace

void JsonReader::Error(const std::string& what) const {
  ++errors_;
  Debug::LogError(path_.empty() ? source_ + ": " + what : source_ + ": " + path_ + ": " + what);
}

JsonReader::Scope JsonReader::Enter(std::string_view member) {
  // Taken before the separator is added, so it marks where the path ended without this member.
  // Entering "wheels" and then index 2 from "car" gives "car.wheels[2]".
  size_t length = path_.size();
  if (!path_.empty()) path_ += '.';
  path_ += member;
  return Scope(*this, length);
}

JsonReader::Scope JsonReader::Enter(size_t index) {
  size_t length = path_.size();
  path_ += '[';
  path_ += std::to_string(index);
  path_ += ']';
  return Scope(*this, length);
}

bool JsonReader::Parse(std::string_view text, Json& out) {
  // Parsed into a local tree, so out keeps its old value when the text is refused.
  Json tree;
  TreeBuilder builder(tree);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {
    // The parser reports through the builder; this only guards against a library surprise.
    builder.message = e.what();
  }
  if (ok) {
    out = std::move(tree);
    return true;
  }
  size_t at = builder.errorByte > 0 ? builder.errorByte - 1 : 0;
  std::string what = PlainMessage(builder.message);
  if (builder.tooDeep) {
    at = TooDeepAt(text);
    what = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
  }
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  ++errors_;
  Debug::LogError(source_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": malformed JSON: " + what);
  return false;
}

// With logMissing false an unreadable file is neither logged nor counted, but malformed content
// still is.
bool JsonReader::ParseFile(Json& out, bool logMissing) {
  std::string text;
  if (!ReadFile(source_, text)) {
    if (logMissing) {
      ++errors_;
      Debug::LogError(source_ + ": cannot be read");
    }
    return false;
  }
  return Parse(text, out);
}

std::string JsonReader::NumberText(double v) {
  // The shortest text that reads back as the same double takes at most 24 characters, so it fits
  // and the result code needs no check.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Kept apart from NumberText because widening shows the rounding: 0.1f gives "0.1" here but
// "0.10000000149011612" as a double.
std::string JsonReader::FloatText(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string JsonReader::Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::binary: return "binary data";
    case Json::value_t::discarded: return "nothing";
    case Json::value_t::number_integer: return "the number " + std::to_string(value.get<int64_t>());
    case Json::value_t::number_unsigned: return "the number " + std::to_string(value.get<uint64_t>());
    case Json::value_t::number_float: return "the number " + NumberText(value.get<double>());
  }
  return "something else";
}

// Returns false so that a reader can log and fail in one return statement.
bool JsonReader::Expected(const Json& value, const char* what) {
  Error(std::string("expected ") + what + ", found " + Describe(value));
  return false;
}

bool JsonReader::OutOfRange(const Json& value, const std::string& min, const std::string& max) {
  Error(Describe(value) + " is out of range (" + min + " to " + max + ")");
  return false;
}

bool JsonReader::ReadNumber(const Json& value, double& out) {
  if (!value.is_number()) return Expected(value, "a number");
  out = value.get<double>();
  return true;
}

bool JsonReader::ReadWhole(const Json& value, int64_t& out) {
  // Must come first: is_number_integer is also true for unsigned values, and reading a large one
  // as int64_t would wrap it.
  if (value.is_number_unsigned()) {
    uint64_t u = value.get<uint64_t>();
    if (!std::in_range<int64_t>(u)) return OutOfRange(value, Text(INT64_MIN), Text(INT64_MAX));
    out = static_cast<int64_t>(u);
    return true;
  }
  if (value.is_number_integer()) {
    out = value.get<int64_t>();
    return true;
  }
  if (!value.is_number_float()) return Expected(value, "a whole number");
  double d = value.get<double>();
  // Accepts 2.0 and refuses 2.5. NaN differs from itself and is refused here too, while infinity
  // passes on to the range test.
  if (std::trunc(d) != d) return Expected(value, "a whole number");
  // 2^63 is exact as a double; anything from there on cannot be an int64.
  if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
    return OutOfRange(value, Text(INT64_MIN), Text(INT64_MAX));
  out = static_cast<int64_t>(d);
  return true;
}

bool JsonReader::ReadWhole(const Json& value, uint64_t& out) {
  if (value.is_number_unsigned()) {
    out = value.get<uint64_t>();
    return true;
  }
  if (value.is_number_integer()) {
    int64_t n = value.get<int64_t>();
    if (n < 0) return OutOfRange(value, "0", Text(UINT64_MAX));
    out = static_cast<uint64_t>(n);
    return true;
  }
  if (!value.is_number_float()) return Expected(value, "a whole number");
  double d = value.get<double>();
  if (std::trunc(d) != d) return Expected(value, "a whole number");
  // The bound is 2^64 because UINT64_MAX has no exact double and would round up to it.
  if (!(d >= 0 && d < 18446744073709551616.0)) return OutOfRange(value, "0", Text(UINT64_MAX));
  out = static_cast<uint64_t>(d);
  return true;
}

// Returns how many numbers were stored, or 0 after an error. At most 16 are read, whatever `most`
// says.
size_t JsonReader::ReadFloats(const Json& value, float* out, size_t least, size_t most) {
  std::string count = least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most);
  if (!value.is_array() || value.size() < least || value.size() > most) {
    std::string found = value.is_array() ? "an array of " + std::to_string(value.size()) : Describe(value);
    Error("expected " + count + " numbers, found " + found);
    return 0;
  }
  // Collected here first, so a bad element halfway leaves out untouched.
  float read[16];
  size_t n = value.size() < 16 ? value.size() : 16;
  for (size_t i = 0; i < n; ++i) {
    Scope at = Enter(i);
    if (!ReadValue(value[i], read[i])) return 0;
  }
  for (size_t i = 0; i < n; ++i) out[i] = read[i];
  return n;
}

// The returned pointer leads into object, so it lasts only as long as that member does. A member
// holding JSON null is found, not missing; an absent one is logged only when Required.
const Json* JsonReader::Find(const Json& object, std::string_view name, Need need) {
  if (!object.is_object()) {
    Expected(object, "an object");
    return nullptr;
  }
  auto it = object.find(name);
  if (it == object.end()) {
    if (need == Required) {
      // Entered so that the message names the missing member as well as its parent.
      Scope at = Enter(name);
      Error("missing");
    }
    return nullptr;
  }
  return &*it;
}

bool JsonReader::ExpectObject(const Json& value) { return value.is_object() || Expected(value, "an object"); }
bool JsonReader::ExpectArray(const Json& value) { return value.is_array() || Expected(value, "an array"); }

}  // namespace engine
