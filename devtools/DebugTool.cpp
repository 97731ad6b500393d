/*
 * Formats colours and JSON values as text for log lines.
 */
#include "devtools/DebugTool.h"

#include <algorithm>

namespace {
int Channel(float c) {
  // Cut toward zero, then kept to a byte.
  int v = static_cast<int>(c * 255.0f);
  // 0.5 gives 127.5, cut to 127; 2 gives 510, held at 255.
  return std::clamp(v, 0, 255);
}
}  // namespace

std::string DebugTool::Color(const std::string& message, const engine::Color& color) {
  char head[32];
  std::snprintf(head, sizeof head, "<color=#%02X%02X%02X>", Channel(color.r), Channel(color.g), Channel(color.b));
  return head + message + "</color>";
}

std::string DebugTool::ValueText(const engine::Json& j) {
  if (j.is_null()) return std::string();
  if (j.is_string()) return j.get<std::string>();
  if (j.is_boolean()) return j.get<bool>() ? "True" : "False";
  // Numbers, arrays and objects come out as compact JSON, such as [1,2].
  return j.dump();
}
