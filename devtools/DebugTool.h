// Developer helpers for the log: colour markup around a text, a dump of a
// value's declared fields, and a value to and from JSON through the same
// field declarations the content files use. Nothing in the game calls them.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Content.h"

class DebugTool {
 public:
  // "<color=#RRGGBB>message</color>": each channel times 255, cut toward zero
  // to a byte; alpha is left out.
  static std::string Color(const std::string& message, const engine::Color& color);
  static void ClearLog() {}

  // One line per declared field: "Public name: value\n" (the declared fields
  // are the authored, public ones); a named scene object starts with a line feed.
  template <class T>
  static std::string GetInnerData(const T& data) {
    std::string out;
    if constexpr (std::is_base_of_v<engine::Object, T>) out += "\n";
    engine::SaveContext ctx;
    for (const auto& f : engine::FieldsOf<T>().fields) {
      engine::Json j;
      f.write(data, j, ctx);
      out += "Public " + f.name + ": " + ValueText(j) + "\n";
    }
    return out;
  }

  template <class T>
  static void DebugPrint(const T& data) {
    engine::Debug::Log(Text(data) + "\n" + GetInnerData(data));
  }
  template <class T>
  static void DebugPrint(const T& data, const engine::Color& color) {
    engine::Debug::Log(Text(data) + "\n" + Color(GetInnerData(data), color));
  }

  template <class T>
  static std::string ToJson(const T& data, bool isPretty) {
    engine::Json j = engine::Json::object();
    engine::SaveContext ctx;
    engine::WriteFields(data, j, ctx);
    return j.dump(isPretty ? 4 : -1);
  }
  // A new value read from jsonData; `body` is not read. Text that is not JSON
  // gives the type's defaults, with a log line.
  template <class T>
  static T FromJson(const std::string& /*body*/, const std::string& jsonData) {
    T value{};
    engine::Json j = engine::Json::parse(jsonData, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      engine::Debug::LogWarning("DebugTool.FromJson: not a JSON object");
      return value;
    }
    engine::LoadContext ctx("DebugTool.FromJson");
    engine::ReadFields(j, value, ctx, "value");
    return value;
  }

  // A field's value as the log shows it: texts bare, true and false as True
  // and False, nothing for an empty value.
  static std::string ValueText(const engine::Json& j);

 private:
  template <class T>
  static std::string Text(const T& data) {
    if constexpr (std::is_same_v<T, std::string>) {
      return data;
    } else if constexpr (std::is_arithmetic_v<T>) {
      return ValueText(engine::Json(data));
    } else if constexpr (std::is_base_of_v<engine::Object, T>) {
      return data.name();
    } else {
      return std::string();
    }
  }
};
