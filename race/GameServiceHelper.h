// The platform game service (sign-in, leaderboards, achievements). This build
// has none: nobody is ever signed in, and a sign-in reports that at once, so
// nothing that waits for it waits for ever.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "riding/ResultBoard.h"

class GameServiceHelper {
 public:
  static void Initialize() {}
  static void Login(const std::function<void(bool)>& onResult) {
    if (onResult) onResult(false);
  }
  static bool isAuthenticated() { return false; }
  // Values below 2: the first kind of platform service.
  static int gameServiceType() { return 1; }
  static std::string ID() { return {}; }
  static std::string userName() { return {}; }
  static engine::Object* userImage() { return nullptr; }
  // A race time as the boards write it.
  static std::string ToLeaderboardTimeString(float time) { return ResultBoard::LapTime(time).sTime; }
};
