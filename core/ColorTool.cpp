/*
 * Works on colours one channel at a time, with ClampChannel to limit a value and Step to move it.
 * Lerp also writes its result to the shared _color, while LerpValue and Clamp only return theirs.
 * Random colours draw from a replaceable function held by RandomSource.
 */
#include "core/ColorTool.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Random.h"

engine::Color ColorTool::_color;

namespace {
// The engine's seeded source, so seeded runs draw the same colours.
float DefaultRandom() { return engine::Random::value(); }

std::function<float()>& RandomSource() {
  // A local static is built on first use, so the source is ready even for a call made during
  // static initialisation.
  static std::function<float()> source = DefaultRandom;
  return source;
}

float Step(float base, float target, float value) {
  float distance = target - base;
  // A channel on its target stays there, whatever the step.
  if (distance == 0 || std::fabs(distance) <= value) return target;
  // The step takes the sign of the distance: from 0.8 toward 0.6 with a value of 0.1 gives 0.7.
  return base + std::copysign(value, distance);
}

// The upper limit is applied last, so max wins if min is larger than max.
float ClampChannel(float v, float min, float max) { return std::min(std::max(v, min), max); }
}  // namespace

engine::Color ColorTool::IntColor(int r, int g, int b) { return IntColor(r, g, b, 255); }

engine::Color ColorTool::IntColor(int r, int g, int b, int a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

engine::Color ColorTool::Lerp(const engine::Color& base, const engine::Color& target, float t) {
  t = ClampChannel(t, 0.0f, 1.0f);
  _color = {base.r + (target.r - base.r) * t, base.g + (target.g - base.g) * t,
            base.b + (target.b - base.b) * t, base.a + (target.a - base.a) * t};
  return _color;
}

engine::Color ColorTool::LerpValue(const engine::Color& base, const engine::Color& target, float value) {
  return {Step(base.r, target.r, value), Step(base.g, target.g, value), Step(base.b, target.b, value),
          Step(base.a, target.a, value)};
}

engine::Color ColorTool::Clamp(const engine::Color& color, float min, float max) {
  return {ClampChannel(color.r, min, max), ClampChannel(color.g, min, max), ClampChannel(color.b, min, max),
          ClampChannel(color.a, min, max)};
}

engine::Color ColorTool::random() {
  auto& source = RandomSource();
  // Three separate draws fix the order red, green, blue, so a repeatable source gives repeatable
  // colours.
  float r = source();
  float g = source();
  float b = source();
  return {r, g, b, 1};
}

void ColorTool::SetRandomSource(std::function<float()> source) {
  // Calling an empty std::function throws, so the default takes its place.
  RandomSource() = source ? std::move(source) : std::function<float()>(DefaultRandom);
}

std::array<float, 4> ColorTool::ToInt(const engine::Color& color) {
  return {color.r * 255, color.g * 255, color.b * 255, color.a * 255};
}

std::string ColorTool::ToIntString(const engine::Color& color) {
  auto channels = ToInt(color);
  std::string text = "RGBA(";
  for (std::size_t i = 0; i < channels.size(); ++i) {
    if (i > 0) text += ", ";
    // The cast drops the fraction: 0.5 * 255 = 127.5 prints as 127.
    text += std::to_string(static_cast<int>(channels[i]));
  }
  return text + ")";
}
