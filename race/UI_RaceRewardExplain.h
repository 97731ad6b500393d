// The help screen of what each race kind pays; of it the game reaches only
// the place text the race result writes.
#pragma once
#include <string>

class UI_RaceRewardExplain {
 public:
  // "1st", "2nd" and "3rd" translated; any other place followed by the
  // translation of "Position_th" (0 and negative places too).
  static std::string LapPositionToString(int lapPosition);
};
