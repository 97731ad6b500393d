// The reminder to make the game-service profile public so that the player's
// name shows on world-record boards. A tick silences a reminder for the rest
// of the day; each opener (0 race menu, 1 race result) has its own silence.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UIToggle.h"
#include "ui/UI_BasicMonitor.h"

class UI_SetWorldRecordPublicProfileMessage : public UI_BasicMonitor {
 public:
  static inline const std::string HELP_URL = "https://quindle.example/help/public-game-profile";

  engine::Ref<engine::UIToggle> UI_doNotShowThisMessageAgainForDay;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_doNotShowThisMessageAgainForDay",
            &UI_SetWorldRecordPublicProfileMessage::UI_doNotShowThisMessageAgainForDay);
    f.method("UI_OnHelpClick", &UI_SetWorldRecordPublicProfileMessage::UI_OnHelpClick);
  }

  static UI_SetWorldRecordPublicProfileMessage* Show(int index);
  // The day a silence is stored under: year, month and day of the local
  // clock as one number (20261227), so a later month's same day is another day.
  static int TodayKey();
  // The reminder was silenced today.
  static bool IsSilencedToday(int index);

  int index() const { return _index; }
  void UI_OnHelpClick();
  void OnBack() override;

 protected:
  void OnClose() override;

 private:
  int _index = 0;
};
