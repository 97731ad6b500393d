// The publisher layer's player profile over the platform preferences, as far
// as start-up reads it.
#pragma once

class UseProfile {
 public:
  // True while "FIRST_TIME_INSTALL" (default 1) is 1; nothing writes that
  // preference, so every run counts as the first after install.
  static bool IsFirstTimeInstall();
  // "CURRENT_LEVEL" (default 1); nothing writes it.
  static int CurrentLevel();
};
