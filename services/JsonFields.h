// Reads and writes a record's members as one JSON object through the record's
// own list of its members: `template <class F> void Fields(F& f)` calls
// f("Name", member) once per member, in declaration order. A member missing
// from the JSON keeps its value; one of the wrong type throws nlohmann's
// type error, so a caller reading outside data catches nlohmann::json::exception.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

struct JsonFieldWriter {
  nlohmann::json& out;
  template <class T>
  void operator()(const char* name, const T& member) {
    out[name] = member;
  }
  template <class T>
  void operator()(const char* name, const std::optional<T>& member) {
    if (member)
      out[name] = *member;
    else
      out[name] = nullptr;
  }
};

struct JsonFieldReader {
  const nlohmann::json& in;
  template <class T>
  void operator()(const char* name, T& member) {
    auto it = in.find(name);
    if (it != in.end() && !it->is_null()) it->get_to(member);
  }
  template <class T>
  void operator()(const char* name, std::optional<T>& member) {
    auto it = in.find(name);
    if (it == in.end()) return;
    if (it->is_null())
      member.reset();
    else
      member = it->template get<T>();
  }
};

// The record's members added to `out` (an object).
template <class R>
void WriteJsonFields(R& record, nlohmann::json& out) {
  if (!out.is_object()) out = nlohmann::json::object();
  JsonFieldWriter w{out};
  record.Fields(w);
}

template <class R>
void ReadJsonFields(R& record, const nlohmann::json& in) {
  if (!in.is_object()) return;
  JsonFieldReader r{in};
  record.Fields(r);
}

// Declares nlohmann's to_json and from_json of a record type through its Fields list.
#define JSON_FIELDS_RECORD(Type)                                                                      \
  inline void to_json(nlohmann::json& j, const Type& r) { WriteJsonFields(const_cast<Type&>(r), j); } \
  inline void from_json(const nlohmann::json& j, Type& r) { ReadJsonFields(r, j); }
