// One leaderboard row as the game service hands it over.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

class LeaderboardData {
 public:
  std::string ID;
  std::string userName;
  engine::Object* userImage = nullptr;
  int rank = 0;  // from 1; 0 or less: not ranked
  float value = 0;
  std::string formattedValue;
  bool friend_ = false;
  std::string metadata;
  uint64_t context = 0;

  void Reset() { *this = LeaderboardData(); }
  void Copy(const LeaderboardData* source) {
    if (source)
      *this = *source;
    else
      Reset();
  }
};
