#include "core/StringBuilderTool.h"

#include <charconv>

StringBuilderTool::Builder StringBuilderTool::sb;
StringBuilderTool::Builder StringBuilderTool::sb2;

namespace {
// Shortest text that reads back as the same number, so 0.1f prints "0.1".
template <typename T>
void AppendNumber(std::string& text, T value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error == std::errc()) text.append(buffer, end);
}
}  // namespace

StringBuilderTool::Builder::Builder() { text_.reserve(256); }

StringBuilderTool::Builder& StringBuilderTool::Builder::Append(std::string_view text) {
  text_.append(text);
  return *this;
}

StringBuilderTool::Builder& StringBuilderTool::Builder::Append(char c) {
  text_.push_back(c);
  return *this;
}

StringBuilderTool::Builder& StringBuilderTool::Builder::Append(long long value) {
  AppendNumber(text_, value);
  return *this;
}

StringBuilderTool::Builder& StringBuilderTool::Builder::Append(float value) {
  AppendNumber(text_, value);
  return *this;
}

StringBuilderTool::Builder& StringBuilderTool::Builder::Append(double value) {
  AppendNumber(text_, value);
  return *this;
}

StringBuilderTool::Builder& StringBuilderTool::Builder::Clear() {
  text_.clear();  // keeps the capacity, which is the point of reusing a builder
  return *this;
}
