// The older start screen, as far as the game data reaches it: the restart
// tells it to leave out its skippable shows. The screen comes with start-up.
#pragma once

class UI_Initialize {
 public:
  // Set by the game data's restart: shows marked skippable are left out.
  static inline bool skip = false;
};
