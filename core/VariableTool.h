// Gets a member's name from the text of an accessor expression, for messages
// that name a setting without repeating its name in a string.
#pragma once
#include <string>
#include <type_traits>

class VariableTool {
 public:
  // Name of the last member in "player.speed", "x => x.speed" or "obj->level".
  static std::string GetVariableName(const std::string& expressionText);
};

// VARIABLE_NAME(player.speed) gives "speed". The expression must compile, so a
// renamed member breaks the build instead of leaving a stale name.
#define VARIABLE_NAME(expr) \
  (static_cast<void>(std::type_identity<decltype(expr)>{}), VariableTool::GetVariableName(#expr))
