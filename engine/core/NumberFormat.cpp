#include "engine/core/NumberFormat.h"

namespace engine {

void NumberFormat::AppendN0(std::string& out, long long value) {
  // The magnitude as unsigned, so the most negative value has one too.
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  char digits[32];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (value < 0) out += '-';
  for (int i = n - 1; i >= 0; --i) {
    out += digits[i];
    if (i > 0 && i % 3 == 0) out += groupSeparator;
  }
}

std::string NumberFormat::N0(long long value) {
  std::string s;
  AppendN0(s, value);
  return s;
}

}  // namespace engine
