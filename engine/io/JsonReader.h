// Reading JSON that comes from outside the program (content, scripts, saved
// records) without surprises: parsing that reports the line and column of a
// fault, and typed reads of members that check kind and range and report a
// fault with the file and the member path, e.g.
//   "content/Scenes/Boot.json: objects[2].components[0].type: expected a text, found the number 5".
// Nothing here throws. A value that cannot be read is logged (and counted) and
// the caller's variable keeps what it held, so defaults stay in force.
//
// A loader holds one reader per file and walks the tree with it:
//   JsonReader r(file);
//   Json j;
//   if (!r.ParseFile(j) || !r.ExpectObject(j)) return nullptr;
//   r.Read(j, "laps", laps, 1, 99);                      // optional, in a range
//   r.ForEach(j, "points", [&](const Json& p) {           // path "points[i]"
//     float xyz[3];
//     if (r.ReadFloats(p, xyz, 3, 3)) points.push_back({xyz[0], xyz[1], xyz[2]});
//   }, JsonReader::Required);
//   if (r.errors() > 0) return nullptr;                   // or keep what was read
#pragma once
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

using Json = nlohmann::json;

class JsonReader {
 public:
  enum Need { Optional, Required };
  // Deeper nesting is refused by Parse, so no reader of the tree recurses without bound.
  static constexpr int kMaxDepth = 100;

  explicit JsonReader(std::string source) : source_(std::move(source)) {}

  // The file (or other origin) named in every message.
  const std::string& source() const { return source_; }
  // The member path being read: "" at the root, then "objects[2].components[0]".
  const std::string& path() const { return path_; }
  // Faults reported through this reader so far.
  int errors() const { return errors_; }
  // Logs "source: path: what" as an error ("source: what" at the root).
  void Error(const std::string& what) const;

  // Steps into a member or an element for as long as the guard lives.
  class [[nodiscard]] Scope {
   public:
    ~Scope() { reader_.path_.resize(length_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    friend class JsonReader;
    Scope(JsonReader& reader, size_t length) : reader_(reader), length_(length) {}
    JsonReader& reader_;
    size_t length_;
  };
  Scope Enter(std::string_view member);
  Scope Enter(size_t index);

  // A whole JSON text; false with "source:line:column: what" logged when it is
  // not one, holds a number too large for a double, or nests too deep.
  bool Parse(std::string_view text, Json& out);
  // Reads the file named by source() and parses it; a file that cannot be read
  // is logged unless logMissing is false.
  bool ParseFile(Json& out, bool logMissing = true);

  // The value at the current path: true with `out` set when it holds a T (a
  // bool; a whole number within T's range; any number within range for float
  // and double; a text for std::string; an enum's underlying number).
  template <class T>
  bool ReadValue(const Json& value, T& out);
  // As above, and refused outside [min, max].
  template <class T>
  bool ReadValue(const Json& value, T& out, std::type_identity_t<T> min, std::type_identity_t<T> max);
  // A member of `object`. A missing member leaves `out` as it was, quietly
  // unless Required; `object` must be an object (checked by the caller).
  template <class T>
  bool Read(const Json& object, std::string_view name, T& out, Need need = Optional);
  template <class T>
  bool Read(const Json& object, std::string_view name, T& out, std::type_identity_t<T> min,
            std::type_identity_t<T> max, Need need = Optional);
  // An array of `least` to `most` (at most 16) numbers into out[0..]; the count read, or 0
  // (logged) when the value is anything else. `out` is untouched on failure.
  size_t ReadFloats(const Json& value, float* out, size_t least, size_t most);

  // The member when present; null when missing (logged when Required).
  const Json* Find(const Json& object, std::string_view name, Need need = Optional);
  // True for an object (array); logged at the current path otherwise.
  bool ExpectObject(const Json& value);
  bool ExpectArray(const Json& value);
  // Calls each(element) for every element of the array member `name`, with
  // the path at that element. False when the member is missing (logged when
  // Required) or not an array (logged).
  template <class F>
  bool ForEach(const Json& object, std::string_view name, F&& each, Need need = Optional);
  // For a value that is the array itself.
  template <class F>
  bool ForEachElement(const Json& array, F&& each);

  // "a text", "an object", "the number 2.5": what a message says was found.
  static std::string Describe(const Json& value);

 protected:
  std::string path_;

 private:
  bool Expected(const Json& value, const char* what);
  bool OutOfRange(const Json& value, const std::string& min, const std::string& max);
  bool ReadWhole(const Json& value, int64_t& out);
  bool ReadWhole(const Json& value, uint64_t& out);
  bool ReadNumber(const Json& value, double& out);
  template <class T>
  static std::string Text(T v);
  static std::string NumberText(double v);
  static std::string FloatText(float v);

  std::string source_;
  mutable int errors_ = 0;
};

// ------------------------------------------------------------------ inline

template <class T>
std::string JsonReader::Text(T v) {
  if constexpr (std::is_same_v<T, float>)
    return FloatText(v);
  else if constexpr (std::is_floating_point_v<T>)
    return NumberText(static_cast<double>(v));
  else if constexpr (std::is_same_v<T, bool>)
    return v ? "true" : "false";
  else if constexpr (std::is_signed_v<T>)
    return std::to_string(static_cast<long long>(v));
  else
    return std::to_string(static_cast<unsigned long long>(v));
}

template <class T>
bool JsonReader::ReadValue(const Json& value, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return Expected(value, "true or false");
    out = value.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> n{};
    if (!ReadValue(value, n)) return false;
    out = static_cast<T>(n);
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      int64_t n = 0;
      if (!ReadWhole(value, n)) return false;
      if (!std::in_range<T>(n))
        return OutOfRange(value, Text(std::numeric_limits<T>::min()), Text(std::numeric_limits<T>::max()));
      out = static_cast<T>(n);
    } else {
      uint64_t n = 0;
      if (!ReadWhole(value, n)) return false;
      if (!std::in_range<T>(n)) return OutOfRange(value, "0", Text(std::numeric_limits<T>::max()));
      out = static_cast<T>(n);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    double d = 0;
    if (!ReadNumber(value, d)) return false;
    constexpr double most = static_cast<double>(std::numeric_limits<T>::max());
    if (d > most || d < -most)
      return OutOfRange(value, Text(-std::numeric_limits<T>::max()), Text(std::numeric_limits<T>::max()));
    out = static_cast<T>(d);
  } else {
    static_assert(std::is_same_v<T, std::string>, "JsonReader reads bools, numbers, enums and texts");
    if (!value.is_string()) return Expected(value, "a text");
    out = value.template get_ref<const std::string&>();
  }
  return true;
}

template <class T>
bool JsonReader::ReadValue(const Json& value, T& out, std::type_identity_t<T> min, std::type_identity_t<T> max) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a range needs numbers");
  // Read wide first, so a value outside T's own range is reported against [min, max].
  using Wide = std::conditional_t<std::is_floating_point_v<T>, double,
                                  std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>>;
  Wide v{};
  bool read = false;
  if constexpr (std::is_floating_point_v<T>)
    read = ReadNumber(value, v);
  else
    read = ReadWhole(value, v);
  if (!read) return false;
  if (!(v >= static_cast<Wide>(min) && v <= static_cast<Wide>(max))) return OutOfRange(value, Text(min), Text(max));  // NaN too
  out = static_cast<T>(v);
  return true;
}

template <class T>
bool JsonReader::Read(const Json& object, std::string_view name, T& out, Need need) {
  const Json* member = Find(object, name, need);
  if (!member) return false;
  Scope at = Enter(name);
  return ReadValue(*member, out);
}

template <class T>
bool JsonReader::Read(const Json& object, std::string_view name, T& out, std::type_identity_t<T> min,
                      std::type_identity_t<T> max, Need need) {
  const Json* member = Find(object, name, need);
  if (!member) return false;
  Scope at = Enter(name);
  return ReadValue(*member, out, min, max);
}

template <class F>
bool JsonReader::ForEachElement(const Json& array, F&& each) {
  if (!ExpectArray(array)) return false;
  for (size_t i = 0; i < array.size(); ++i) {
    Scope at = Enter(i);
    each(array[i]);
  }
  return true;
}

template <class F>
bool JsonReader::ForEach(const Json& object, std::string_view name, F&& each, Need need) {
  const Json* member = Find(object, name, need);
  if (!member) return false;
  Scope at = Enter(name);
  return ForEachElement(*member, std::forward<F>(each));
}

}  // namespace engine
