// Named colours and small colour operations (blending, clamping, random
// colours, 0-255 conversion) for the game code.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/math/Color.h"

class ColorTool {
 public:
  static constexpr engine::Color zero{0, 0, 0, 0};
  static constexpr engine::Color one{1, 1, 1, 1};
  static constexpr engine::Color black{0, 0, 0, 1};
  static constexpr engine::Color blue{0, 0, 1, 1};
  static constexpr engine::Color clear{0, 0, 0, 0};
  static constexpr engine::Color cyan{0, 1, 1, 1};
  static constexpr engine::Color gray{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Color green{0, 1, 0, 1};
  static constexpr engine::Color magenta{1, 0, 1, 1};
  static constexpr engine::Color red{1, 0, 0, 1};
  static constexpr engine::Color white{1, 1, 1, 1};
  static constexpr engine::Color yellow{1, 0.92156863f, 0.015686275f, 1};

  // Result of the last Lerp.
  static engine::Color _color;

  static engine::Color IntColor(int r, int g, int b);
  static engine::Color IntColor(int r, int g, int b, int a);

  // t is clamped to 0..1.
  static engine::Color Lerp(const engine::Color& base, const engine::Color& target, float t);
  // Moves each channel toward target by at most value, never past it.
  static engine::Color LerpValue(const engine::Color& base, const engine::Color& target, float value);
  static engine::Color Clamp(const engine::Color& color, float min, float max);

  // Random opaque colour.
  static engine::Color random();
  // Source of uniform numbers in 0..1 used by random(); an empty function
  // restores the built-in generator.
  static void SetRandomSource(std::function<float()> source);

  // Channels times 255, not rounded.
  static std::array<float, 4> ToInt(const engine::Color& color);
  // "RGBA(255, 127, 0, 255)".
  static std::string ToIntString(const engine::Color& color);
};
