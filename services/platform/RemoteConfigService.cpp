/*
 * Reads text as a flag; the lower-casing runs on a copy, so `text` keeps its case.
 */
#include "services/platform/RemoteConfigService.h"

#include <algorithm>
#include <cctype>

bool ConfigValue::BooleanValue() const {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "true" || lower == "1" || lower == "yes" || lower == "on";
}
