// The race-selection screen, as far as the game data reaches it: the statics
// that a restart resets. The screen itself comes with the race flow.
#pragma once

class UI_Race {
 public:
  // The selected inner page; -1: none yet (the screen opens page 0).
  static inline int showInsideIndex = -1;
  // Shows the world-record public-profile message once while a user is signed in.
  static inline bool setWorldRecordPublicProfileMessage = true;
};
