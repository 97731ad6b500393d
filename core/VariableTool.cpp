/*
 * Scans back from the end of the text, past trailing spaces and then over name characters, so text
 * ending in a bracket gives an empty name.
 */
#include "core/VariableTool.h"

#include <cctype>

namespace {
// The cast is needed because std::isalnum is undefined for negative char values.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
}  // namespace

std::string VariableTool::GetVariableName(const std::string& expressionText) {
  std::size_t end = expressionText.size();
  while (end > 0 && std::isspace(static_cast<unsigned char>(expressionText[end - 1]))) --end;
  std::size_t start = end;
  while (start > 0 && IsNameChar(expressionText[start - 1])) --start;
  return expressionText.substr(start, end - start);
}
