// Helpers of the online account paths: the login time-out (no caller in the
// game) and the time a sign-in may take before it is given up.
#pragma once
#include "engine/core/Routine.h"

class NetHelper {
 public:
  // Seconds of engine time a login may take.
  static constexpr float LOGIN_TIME_OUT = 5;

  // After LOGIN_TIME_OUT: hides the waiting box and tells the player the
  // server cannot be reached. The caller runs it on one of its components.
  static engine::Routine TimeOutLogin();
};
