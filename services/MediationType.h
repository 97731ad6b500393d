// The source of an advert revenue report: the second ad network or the main
// mediation network.
#pragma once

enum class MediationType : int { Admob = 0, Max = 1 };

inline const char* MediationTypeName(MediationType type) {
  switch (type) {
    case MediationType::Admob: return "Admob";
    case MediationType::Max: return "Max";
  }
  return "Unknown";
}
