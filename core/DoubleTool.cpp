#include "core/DoubleTool.h"

#include <charconv>
#include <cmath>

namespace {
// Digits of a non-negative, finite value with one decimal, e.g. "1234567.3".
// to_chars ignores the locale, unlike printf.
std::string OneDecimal(double magnitude) {
  char buffer[400];  // the largest double has 309 integer digits
  double whole;
  const double fraction = std::modf(magnitude, &whole);
  // Exact halves at the second decimal can only be .25 and .75 in binary;
  // to_chars rounds those to even, the display rounds them up.
  if (fraction == 0.25 || fraction == 0.75) {
    auto end = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0).ptr;
    return std::string(buffer, end) + (fraction == 0.25 ? ".3" : ".8");
  }
  auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 1).ptr;
  return std::string(buffer, end);
}
}  // namespace

std::string DoubleTool::ToStringN_(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

  std::string digits = OneDecimal(std::fabs(value));
  const auto point = digits.find('.');
  std::string text;
  for (std::size_t i = 0; i < point; ++i) {
    if (i > 0 && (point - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  const std::string decimal = digits.substr(point + 1);
  if (decimal != "0") text += "." + decimal;
  // A value that rounds to zero shows no sign.
  if (value < 0 && text != "0") text = "-" + text;
  return text;
}
