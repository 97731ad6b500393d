// The lobby screen, as far as the game data reaches it: the statics that a
// restart resets and the first-game flag. The screen itself comes with the
// lobby.
#pragma once
#include <string>

class UI_Lobby {
 public:
  // The lobby's first entry after a start: how its information panel opens.
  static inline bool firstRun = true;
  // The lobby reopens the race choice on entry.
  static inline bool ui_RaceLoad = false;

  static inline const std::string IS_FIRST_GAME_PLAY_KEY = "isFirstGamePlay";
  // Plain preference "isFirstGamePlay", written without a flush.
  static bool isFirstGamePlay();
  static void set_isFirstGamePlay(bool value);
};
