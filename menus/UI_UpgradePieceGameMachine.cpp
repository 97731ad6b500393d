/*
 * Runs the slot machine from opening to closing. Show opens it and hands over the split, Start
 * arms the coroutine Process and the timed stop, and Process then drives every phase: intro, spin,
 * slow-down, result. Each column that reaches its target gets its own Land coroutine, which draws
 * the full bar and raises _complete; Process waits for that counter before ShowResult doubles a
 * won bet, saves it and enables the buttons. The columns draw through UI_Group, whose labelLock
 * decides whether a lighting call may also rewrite the label.
 */
#include "menus/UI_UpgradePieceGameMachine.h"

#include <algorithm>

#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"
#include "core/AudioController.h"
#include "engine/core/Debug.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Content.h"
#include "menus/UI_PurchaseUpgradePiece.h"

REGISTER_COMPONENT(UI_UpgradePieceGameMachine);

// ------------------------------------------------------------------ column

void UI_UpgradePieceGameMachine::UI_Group::Light(int from, int to) {
  // The bounds need not fit the column, because the loop runs over the LEDs present: lineOn(20)
  // lights all of them, and on(0) arrives here as -1 to 0 and lights none.
  for (int i = 0; i < static_cast<int>(LEDs.size()); ++i)
    if (engine::UISprite* led = LEDs[static_cast<size_t>(i)].get())
      led->set_color(i >= from && i < to ? LED_ON_COLOR : LED_OFF_COLOR);
}

void UI_UpgradePieceGameMachine::UI_Group::Label(int v) {
  if (!labelLock && label) label->set_text(engine::NumberFormat::N0(v));
}

void UI_UpgradePieceGameMachine::UI_Group::on(int v) {
  Light(v - 1, v > 0 ? v : 0);
  Label(v);
}

void UI_UpgradePieceGameMachine::UI_Group::lineOn(int v) {
  Light(0, v);
  Label(v);
}

void UI_UpgradePieceGameMachine::UI_Group::rLineOn(int v) {
  Light(v, LED_COUNT);
  Label(v);
}

// ----------------------------------------------------------------- columns

void UI_UpgradePieceGameMachine::on(int v) {
  for (UI_Group& g : UI_groups) g.on(v);
}

// Stops at the shorter of the two lists, so an authored list with fewer or more columns than
// GROUP_COUNT is never indexed past its end.
void UI_UpgradePieceGameMachine::on(const std::array<int, GROUP_COUNT>& v) {
  for (size_t i = 0; i < UI_groups.size() && i < v.size(); ++i) UI_groups[i].on(v[i]);
}

void UI_UpgradePieceGameMachine::lineOn(int v) {
  for (UI_Group& g : UI_groups) g.lineOn(v);
}

void UI_UpgradePieceGameMachine::lineOn(const std::array<int, GROUP_COUNT>& v) {
  for (size_t i = 0; i < UI_groups.size() && i < v.size(); ++i) UI_groups[i].lineOn(v[i]);
}

void UI_UpgradePieceGameMachine::rLineOn(int v) {
  for (UI_Group& g : UI_groups) g.rLineOn(v);
}

void UI_UpgradePieceGameMachine::LockLabels(bool lock) {
  for (UI_Group& g : UI_groups) g.labelLock = lock;
}

// ------------------------------------------------------------------ screen

bool UI_UpgradePieceGameMachine::CurveLands(const engine::AnimationCurve& curve) {
  // After its last key a curve keeps the last value, so the slow-down ends
  // landing only when that value is at the landing value.
  return !curve.keys.empty() && curve.keys.back().value >= STOP_CURVE_LANDING_VALUE - 1e-4f;
}

// With the linear ramp, elapsed 0 gives 0.01 s, 0.9 gives 0.01 + 0.9 * 0.1 = 0.1 s, the landing
// limit, and 1 or later gives 0.11 s.
float UI_UpgradePieceGameMachine::StepTime(float elapsed) const {
  return LED_NEXT_TIME + stopTimeCurve.Evaluate(elapsed) * LED_STOP_TIME_RATIO;
}

UI_UpgradePieceGameMachine* UI_UpgradePieceGameMachine::Show(int addAllPieceCount,
                                                             const std::array<int, GROUP_COUNT>& addPieces) {
  // The open machine closes before the new one is created, so its Save runs first and instance is
  // free for the new machine's Awake.
  if (UI_UpgradePieceGameMachine* open = instance.get()) {
    open->Close();
    instance = nullptr;
  }
  auto* machine = UI::Show<UI_UpgradePieceGameMachine>(nullptr);
  if (!machine) return nullptr;
  machine->_addAllPieceCount = addAllPieceCount;
  machine->_addPieces = addPieces;
  return machine;
}

void UI_UpgradePieceGameMachine::Awake() {
  UI_BasicMonitor::Awake();
  instance = this;
  // Checked before Process can use the curve. The replacement reaches the landing value at elapsed
  // 0.9 and keeps 1 from elapsed 1 on.
  if (!CurveLands(stopTimeCurve)) {
    engine::Debug::LogWarning(
        "UI_UpgradePieceGameMachine: the stop curve never reaches 0.9, so no column could land; a linear ramp is used");
    stopTimeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  }
}

void UI_UpgradePieceGameMachine::Start() {
  for (auto* b : {&UI_stopButton, &UI_tryAgainButton, &UI_x2Button, &UI_quitButton})
    if (*b) (*b)->gameObject()->SetActive(false);
  for (auto* b : {&UI_simpleTryAgainButton, &UI_simpleOKButton})
    if (*b) {
      (*b)->gameObject()->SetActive(true);
      (*b)->set_isEnabled(false);
    }
  if (UI_x2LED) UI_x2LED->SetActive(false);
  for (UI_Group& g : UI_groups)
    if (g.x2) g.x2->SetActive(false);
  // Unlocked only while the labels are reset. The lock goes back on before Process starts, so the
  // blinks and sweeps of the intro leave the labels alone.
  LockLabels(false);
  AllOff();
  for (UI_Group& g : UI_groups)
    if (g.label) g.label->set_text("");
  LockLabels(true);
  StartCoroutine(Process());
  // Counted from here, so the intro is part of it: its waits add up to at least 0.6 + 0.15 + 0.14
  // = 0.89 s, which leaves about 2.1 s of spin at most.
  Invoke("UI_OnStopClick", STOP_TIME_OUT);
}

void UI_UpgradePieceGameMachine::PlaySound(const std::string& id) {
  if (AudioController* audio = AudioController::instance()) audio->Play(id, nullptr);
}

engine::Routine UI_UpgradePieceGameMachine::Process() {
  // The machine can go away during any wait, so self is tested after every co_await before a
  // member is touched.
  engine::Ref<UI_UpgradePieceGameMachine> self(this);
  co_await engine::Seconds(INTRO_DELAY);
  if (!self) co_return;
  PlaySound(INTRO_AUDIO_ID);
  for (int i = 0; i < 3; ++i) {
    AllOn();
    co_await engine::Seconds(INTRO_LED_BLINK_TIME);
    if (!self) co_return;
    AllOff();
    co_await engine::Seconds(INTRO_LED_BLINK_TIME);
    if (!self) co_return;
  }
  for (int v = 0; v <= LED_COUNT; ++v) {
    lineOn(v);
    co_await engine::Seconds(LED_NEXT_TIME);
    if (!self) co_return;
  }
  for (int v = 1; v <= LED_COUNT; ++v) {
    rLineOn(v);
    co_await engine::Seconds(LED_NEXT_TIME);
    if (!self) co_return;
  }

  std::array<int, GROUP_COUNT> index{};
  for (int& i : index) i = engine::Random::Range(0, POSITION_COUNT);
  LockLabels(false);
  while (!_stop) {
    on(index);
    PlaySound(LED_NEXT_STEP_AUDIO_ID);
    for (int& i : index) i = (i + 1) % POSITION_COUNT;
    co_await engine::Seconds(LED_NEXT_TIME);
    if (!self) co_return;
  }
  for (int& i : index) i = (i + 1) % POSITION_COUNT;
  if (UI_x2Button) UI_x2Button->set_isEnabled(false);

  float d = LED_NEXT_TIME, e = 0;
  const double slowDownStart = engine::Time::timeAsDouble();
  std::array<bool, GROUP_COUNT> landed{};
  int L = 0;
  // Columns that are not authored must not be waited for, or _complete could never reach the count
  // that ends the loop.
  const int groups = std::min<int>(GROUP_COUNT, static_cast<int>(UI_groups.size()));
  for (;;) {
    if (_complete >= groups) {
      co_await engine::Seconds(RESULT_DELAY);
      if (!self) co_return;
      break;
    }
    // Every column has landed, but their Land coroutines are still in their delay; the loop idles
    // frame by frame, without the step sound, until the last one reports.
    if (L >= groups) {
      co_await engine::NextFrame();
      if (!self) co_return;
      continue;
    }
    // However the slow-down is authored, the result comes in the end.
    const bool force = engine::Time::timeAsDouble() - slowDownStart >= SLOW_DOWN_TIME_OUT;
    for (int g = 0; g < groups; ++g) {
      // A landed column is left out from here on, since another on() would overwrite the bar that
      // Land draws.
      if (landed[static_cast<size_t>(g)]) continue;
      int& i = index[static_cast<size_t>(g)];
      // A count of 20 lands on position 20 % 15 = 5; Land then lights all 14 LEDs and shows 20.
      const int target = _addPieces[static_cast<size_t>(g)] % POSITION_COUNT;
      if (force) i = target;
      UI_groups[static_cast<size_t>(g)].on(i);
      // Landing needs a step slow enough and the right position. A column moves one position per
      // step, so once the steps stay at the limit it meets its target within 15 of them.
      if (force || (d >= LED_STOP_TIME_LIMIT - 1e-6f && i == target)) {
        landed[static_cast<size_t>(g)] = true;
        ++L;
        StartCoroutine(Land(g));
      } else {
        i = (i + 1) % POSITION_COUNT;
      }
    }
    PlaySound(LED_NEXT_STEP_AUDIO_ID);
    co_await engine::Seconds(d);
    if (!self) co_return;
    e += d / LED_STOP_TIME;
    d = StepTime(e);
  }

  ShowResult();
  // Lights the bars four times and clears them three times, leaving on the last lighting so that
  // they stay lit.
  for (int k = 0; k < 4; ++k) {
    co_await engine::Seconds(RESULT_LED_BLINK_TIME);
    if (!self) co_return;
    lineOn(_addPieces);
    if (k == 3) break;
    co_await engine::Seconds(RESULT_LED_BLINK_TIME);
    if (!self) co_return;
    AllOff();
  }
}

engine::Routine UI_UpgradePieceGameMachine::Land(int group) {
  engine::Ref<UI_UpgradePieceGameMachine> self(this);
  co_await engine::Seconds(RESULT_DELAY);
  if (!self) co_return;
  UI_groups[static_cast<size_t>(group)].lineOn(_addPieces[static_cast<size_t>(group)]);
  ++_complete;
}

void UI_UpgradePieceGameMachine::ShowResult() {
  _resultPieces = _addPieces;
  // With pieces {3, 3, 0, 7} and a bet on 3, the result is {6, 6, 0, 7} and the bonus {3, 3, 0,
  // 0}. A column of 0 can't win.
  if (_x2 > 0)
    for (size_t g = 0; g < UI_groups.size() && g < _resultPieces.size(); ++g)
      if (_addPieces[g] > 0 && _addPieces[g] == _x2) {
        _resultPieces[g] = _addPieces[g] * 2;
        _bonusPieces[g] = _addPieces[g];
        if (UI_groups[g].x2) UI_groups[g].x2->SetActive(true);
      }
  // Set before Save, which ignores the bet until the result is shown; the bonus counts above must
  // be ready by then too.
  _resultShown = true;
  Save();
  PlaySound(RESULT_AUDIO_ID);
  // Locked so that the blinking, which draws the undoubled _addPieces, can't replace the final
  // counts written below.
  LockLabels(true);
  for (auto* b : {&UI_simpleTryAgainButton, &UI_simpleOKButton})
    if (*b) (*b)->set_isEnabled(true);
  for (size_t g = 0; g < UI_groups.size() && g < _resultPieces.size(); ++g)
    if (UI_groups[g].label) UI_groups[g].label->set_text(engine::NumberFormat::N0(_resultPieces[g]));
  AllOff();
}

void UI_UpgradePieceGameMachine::Save() {
  if (_addAllPieceCount <= 0) return;
  // Cleared first, so the second call, from OnClose, finds nothing left to do.
  _addAllPieceCount = 0;
  GameData* data = GameData::instance.get();
  // A bet is paid for and won only with the result shown; before it, the
  // box's pieces are all the machine owes, and they are in already.
  if (!data || !_resultShown || _x2 <= 0) return;
  PlayerPrefsTool::Save([&] {
    // The bet costs X2_OIL once, however many columns it wins and also when it wins none.
    data->oil.set_value(data->oil.value() - X2_OIL);
    intItemData* counters[GROUP_COUNT] = {&data->upgradeSpeedPiece, &data->upgradeTorquePiece, &data->upgradeCurvePiece,
                                          &data->upgradeBrakePiece};
    for (size_t g = 0; g < _bonusPieces.size(); ++g)
      if (_bonusPieces[g] > 0) counters[g]->set_value(counters[g]->value() + _bonusPieces[g]);
    return true;
  });
}

void UI_UpgradePieceGameMachine::UI_OnTryAgainClick() { UI_PurchaseUpgradePiece::Show(false); }

void UI_UpgradePieceGameMachine::UI_On2xClick() {
  GameData* data = GameData::instance.get();
  if (!data || data->oil.value() < X2_OIL) return;
  // Each click moves the bet up by one; the click after 14 takes it back to none. The oil is only
  // checked here and is paid in Save.
  if (++_x2 > LED_COUNT) {
    _x2 = 0;
    if (UI_x2LED) UI_x2LED->SetActive(false);
    return;
  }
  if (UI_x2LED) {
    UI_x2LED->SetActive(true);
    engine::Vector3 p = UI_x2LED->transform()->localPosition();
    // Puts the marker at -81 for a bet on 1 and at 13 * 16.1 - 81 = 128.3 for a bet on 14.
    p.x = static_cast<float>(_x2 - 1) * 16.1f - 81;
    UI_x2LED->transform()->set_localPosition(p);
  }
}

void UI_UpgradePieceGameMachine::OnBack() {
  UI_BasicMonitor::OnBack();
  // The OK button is enabled by ShowResult, so the back key can't close the machine during the
  // spin.
  if (UI_simpleOKButton && UI_simpleOKButton->isEnabled()) Close();
}

void UI_UpgradePieceGameMachine::OnClose() {
  UI_BasicMonitor::OnClose();
  Save();
  // Only the current machine clears instance; one closing later must not drop its successor.
  if (instance.get() == this) instance = nullptr;
}
