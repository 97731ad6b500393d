// The game service's own board screen, as the local profile shows it: one
// world-record board at a time with its title, number of players and ten
// display rows (rank and name, country, class, time), the player's row
// marked; the arrows step through the boards, back closes it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "ui/UI_BasicMonitor.h"

class UI_Leaderboard : public UI_BasicMonitor {
 public:
  struct Row {
    engine::Ref<engine::UILabel> userName, country, class_, totalLapTime;
    engine::Ref<engine::GameObject> mine;
    template <class F>
    static void Declare(F& f) {
      f.field("userName", &Row::userName).field("country", &Row::country).field("class_", &Row::class_);
      f.field("totalLapTime", &Row::totalLapTime).field("mine", &Row::mine);
    }
  };

  // ---- authored
  engine::Ref<engine::UILabel> UI_title, UI_players;
  engine::Ref<engine::GameObject> UI_empty;
  std::vector<Row> UI_rows;

  // The board shown: a world-record race of the game data.
  int board = 0;

 private:
  void Fill();
 public:

  // Shows the board at once, then again with the rows its fresh load brings.
  void Show(int index);
  void OnPreviousClick() { Show(board - 1); }
  void OnNextClick() { Show(board + 1); }
  void OnBack() override { Close(); }
  void Start() override { Show(board); }

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_title", &UI_Leaderboard::UI_title).field("UI_players", &UI_Leaderboard::UI_players);
    f.field("UI_empty", &UI_Leaderboard::UI_empty).field("UI_rows", &UI_Leaderboard::UI_rows);
    f.method("OnPreviousClick", &UI_Leaderboard::OnPreviousClick);
    f.method("OnNextClick", &UI_Leaderboard::OnNextClick);
  }
};
