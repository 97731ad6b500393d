// Number texts for display: whole numbers with digit groups (the "N0"
// format: 1500 -> "1,500", -1234567 -> "-1,234,567"), with the device's
// group separator (a comma here, whatever the locale).
#pragma once
#include <string>

namespace engine {

class NumberFormat {
 public:
  static inline char groupSeparator = ',';
  static std::string N0(long long value);
  // Appends to a text kept by the caller, so per-frame texts need no new string.
  static void AppendN0(std::string& out, long long value);
};

}  // namespace engine
