// Turns stored integers back into enum values.
#pragma once
#include <type_traits>

class Int32Tool {
 public:
  // Numbers without a named member are kept as unnamed values. Use enums with a
  // fixed underlying type (enum class): others only hold their named range.
  template <typename T>
    requires std::is_enum_v<T>
  static constexpr T ToEnum(int value) {
    return static_cast<T>(value);
  }
};
