#include "race/UI_RaceRewardExplain.h"

#include "core/Localization.h"

std::string UI_RaceRewardExplain::LapPositionToString(int lapPosition) {
  switch (lapPosition) {
    case 1: return Localization::Get("1st");
    case 2: return Localization::Get("2nd");
    case 3: return Localization::Get("3rd");
    default: return std::to_string(lapPosition) + Localization::Get("Position_th");
  }
}
