// The LED slot machine that reveals how the pieces of a bought upgrade-piece
// box split over speed, torque, curve and brake: an intro blink, a sweep,
// four spinning columns that stop by themselves, a slow-down until each
// column lands on its count, and the result blinking. The pieces are already
// in the player's counters when it opens (the box list pays, draws and
// credits them in one save), so closing it at any moment loses nothing.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "ui/UI_BasicMonitor.h"

class UI_UpgradePieceGameMachine : public UI_BasicMonitor {
 public:
  static constexpr int GROUP_COUNT = 4;
  static constexpr int LED_COUNT = 14;
  // A column shows the positions 0..LED_COUNT; a count above that lands on
  // its remainder by this, while its label shows the whole count.
  static constexpr int POSITION_COUNT = LED_COUNT + 1;
  static inline const engine::Color LED_OFF_COLOR{70 / 255.0f, 0, 0, 1};
  static inline const engine::Color LED_ON_COLOR{1, 0, 0, 1};
  static constexpr float STOP_TIME_OUT = 3;
  static constexpr float INTRO_DELAY = 0;
  static inline const std::string INTRO_AUDIO_ID = "efx_ui_machine_setup_01";
  static constexpr float INTRO_LED_BLINK_TIME = 0.1f;
  static constexpr float LED_NEXT_TIME = 0.01f;
  static inline const std::string LED_NEXT_STEP_AUDIO_ID = "efx_ui_ding_01";
  static constexpr float LED_STOP_TIME = 1;
  static constexpr float LED_STOP_TIME_RATIO = 0.1f;
  static constexpr float LED_STOP_TIME_LIMIT = 0.1f;
  // The curve value at which the step time reaches LED_STOP_TIME_LIMIT.
  static constexpr float STOP_CURVE_LANDING_VALUE = (LED_STOP_TIME_LIMIT - LED_NEXT_TIME) / LED_STOP_TIME_RATIO;
  // Seconds of slow-down after which every column is put on its count at once.
  static constexpr float SLOW_DOWN_TIME_OUT = 10;
  static constexpr float RESULT_DELAY = 0.5f;
  static inline const std::string RESULT_AUDIO_ID = "efx_ui_buy_get_05";
  static constexpr float RESULT_LED_BLINK_TIME = 0.2f;
  static constexpr int X2_OIL = 5;
  static inline engine::Ref<UI_UpgradePieceGameMachine> instance;

  struct UI_Group {
    std::vector<engine::Ref<engine::UISprite>> LEDs;
    engine::Ref<engine::UILabel> label;
    engine::Ref<engine::UITweener> labelTweenColor;
    engine::Ref<engine::GameObject> x2;
    bool labelLock = false;

    void on(int v);
    void lineOn(int v);
    void rLineOn(int v);
    template <class F>
    static void Declare(F& f) {
      f.field("LEDs", &UI_Group::LEDs).field("label", &UI_Group::label);
      f.field("labelTweenColor", &UI_Group::labelTweenColor).field("x2", &UI_Group::x2);
    }

   private:
    void Light(int from, int to);
    void Label(int v);
  };

  // ---- authored
  engine::AnimationCurve stopTimeCurve;
  std::vector<UI_Group> UI_groups;
  engine::Ref<engine::GameObject> UI_x2LED;
  engine::Ref<engine::UIButton> UI_stopButton, UI_tryAgainButton, UI_x2Button, UI_quitButton, UI_simpleTryAgainButton,
      UI_simpleOKButton;
  engine::Ref<engine::UITweener> UI_tryAgainButtonTweenColor;
  engine::Ref<engine::UILabel> UI_x2Oil;

  // ---- state
  // The box's piece count; 0 once the machine has nothing left to add.
  int _addAllPieceCount = 0;
  std::array<int, GROUP_COUNT> _addPieces{};
  int _x2 = 0;
  bool _stop = false;
  int _complete = 0;
  // The columns' final counts once the result is shown (bet doubling included).
  std::array<int, GROUP_COUNT> _resultPieces{};
  bool _resultShown = false;

  // Opens the machine on a split that the caller has already added to the
  // player's counters; a machine still open closes first.
  static UI_UpgradePieceGameMachine* Show(int addAllPieceCount, const std::array<int, GROUP_COUNT>& addPieces);

  void UI_OnStopClick() { _stop = true; }
  void UI_OnTryAgainClick();
  void UI_On2xClick();
  void OnBack() override;
  // Adds what the machine still owes the player once: only a bet's doubled
  // columns, since the box's own pieces came in with its purchase.
  void Save();

  // For every column, or the four columns with four values.
  void on(int v);
  void on(const std::array<int, GROUP_COUNT>& v);
  void lineOn(int v);
  void lineOn(const std::array<int, GROUP_COUNT>& v);
  void rLineOn(int v);
  void AllOn() { lineOn(LED_COUNT); }
  void AllOff() { lineOn(0); }
  void LockLabels(bool lock);

  // The step time of the slow-down after `elapsed` (curve input) seconds.
  float StepTime(float elapsed) const;
  // An authored curve that never reaches the landing value would spin
  // forever: it is reported and replaced by a linear ramp.
  static bool CurveLands(const engine::AnimationCurve& curve);

  void Awake() override;
  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("stopTimeCurve", &UI_UpgradePieceGameMachine::stopTimeCurve);
    f.field("UI_groups", &UI_UpgradePieceGameMachine::UI_groups);
    f.field("UI_x2LED", &UI_UpgradePieceGameMachine::UI_x2LED);
    f.field("UI_stopButton", &UI_UpgradePieceGameMachine::UI_stopButton);
    f.field("UI_tryAgainButton", &UI_UpgradePieceGameMachine::UI_tryAgainButton);
    f.field("UI_x2Button", &UI_UpgradePieceGameMachine::UI_x2Button);
    f.field("UI_quitButton", &UI_UpgradePieceGameMachine::UI_quitButton);
    f.field("UI_simpleTryAgainButton", &UI_UpgradePieceGameMachine::UI_simpleTryAgainButton);
    f.field("UI_simpleOKButton", &UI_UpgradePieceGameMachine::UI_simpleOKButton);
    f.field("UI_tryAgainButtonTweenColor", &UI_UpgradePieceGameMachine::UI_tryAgainButtonTweenColor);
    f.field("UI_x2Oil", &UI_UpgradePieceGameMachine::UI_x2Oil);
    f.method("UI_OnStopClick", &UI_UpgradePieceGameMachine::UI_OnStopClick);
    f.method("UI_OnTryAgainClick", &UI_UpgradePieceGameMachine::UI_OnTryAgainClick);
    f.method("UI_On2xClick", &UI_UpgradePieceGameMachine::UI_On2xClick);
    f.method("Close", &UI_UpgradePieceGameMachine::CloseScreen);
  }

 protected:
  void OnClose() override;

 private:
  void CloseScreen() { Close(); }
  engine::Routine Process();
  engine::Routine Land(int group);
  void PlaySound(const std::string& id);
  // The result: the bet's doubling, the labels' final counts and the buttons.
  void ShowResult();
  std::array<int, GROUP_COUNT> _bonusPieces{};
};
