/*
 * Animates what a race earned and wore down. Take copies the totals and differences out of the
 * saved data and resets the differences there, so all later steps work from the copies.
 * ShowLevelStart and ShowWearBefore then draw the state before the race by subtracting those
 * differences, and the CountUp and LevelUp coroutines bring the display up to the present. After
 * counting, CountUp can stay on as a watcher that follows repairs to the selected motorbike. Both
 * coroutines stop once their owner is gone.
 */
#include "race/RewardBoard.h"

#include <algorithm>
#include <vector>

#include "app/GameData.h"
#include "app/GameEnvironment.h"
#include "core/CTime.h"
#include "core/ColorTool.h"
#include "core/SingleTool.h"
#include "core/UIToolkitSound.h"
#include "engine/core/Debug.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/UIWidget.h"
#include "menus/LobbyMonitor.h"
#include "menus/UI_PurchaseEngineOil.h"
#include "menus/UI_PurchaseTire.h"
#include "race/UI_MotorbikeStatus.h"
#include "ui/ShowTool.h"

namespace {
float Step() { return CTime::instance() ? CTime::instance()->deltaTime() : engine::Time::deltaTime(); }

GameData::PurchaseMotorbike* SelectedBike() {
  GameData* data = GameData::instance.get();
  return data ? data->selectPurchaseMotorbike() : nullptr;
}

// Returns the condition left, from 1 (new) to 0 (worn out): 300 driven on a part rated for 1200
// gives 0.75. No mileage counts as new even without a part; after that, a missing part or one with
// no rated mileage counts as worn out.
float ConditionRatio(int mileage, const PerformanceData* part) {
  if (mileage <= 0) return 1;
  if (!part || part->mileage <= 0) return 0;
  return 1 - std::min(static_cast<float>(mileage) / static_cast<float>(part->mileage), 1.0f);
}
}  // namespace

void RewardBoard::Dim(const engine::Ref<engine::GameObject>& root) {
  if (!root) return;
  std::vector<engine::UIWidget*> widgets;
  root->GetComponentsInChildren(widgets, true);
  for (engine::UIWidget* w : widgets) w->set_color(DISABLE_COLOR);
}

// Searches upwards from the given level for the first threshold above the experience, so the level
// never drops. Entry i is the total at which level i ends: with thresholds 100, 300 and 600, level
// 0 and experience 150 give level 1, next 300 and ratio (150 - 100) / 200 = 0.25. The outputs stay
// untouched when there is no data, the level is outside the table or the experience is past the
// last threshold, so callers must preset them.
void RewardBoard::GetExperienceInformation(int experience, int& level, float& experienceRatio,
                                           int& nextLevelExperience) {
  GameData* data = GameData::instance.get();
  if (!data || level < 0) return;
  const std::vector<int>& E = data->levelExperienceDatas;
  int n = static_cast<int>(E.size());
  if (level >= n) return;
  for (int i = level; i < n; ++i) {
    if (experience >= E[static_cast<size_t>(i)]) continue;
    int before = i > 0 ? E[static_cast<size_t>(i - 1)] : 0;
    int span = E[static_cast<size_t>(i)] - before;
    level = i;
    nextLevelExperience = E[static_cast<size_t>(i)];
    experienceRatio = span > 0 ? std::clamp(static_cast<float>(experience - before) / static_cast<float>(span), 0.0f, 1.0f)
                               : 1.0f;
    return;
  }
}

// The offset is added to the mileage since the last oil change; a negative one winds the wear back
// to an earlier moment. Without a selected motorbike the condition reads as full.
float RewardBoard::GetEngineOilConditionRatio(int mileageOffset) {
  GameData::PurchaseMotorbike* bike = SelectedBike();
  if (!bike) return 1;
  return ConditionRatio(mileageOffset + bike->mileageAfterEngineOilChange, bike->engineOilData.get());
}

float RewardBoard::GetTireConditionRatio(int mileageOffset) {
  GameData::PurchaseMotorbike* bike = SelectedBike();
  if (!bike) return 1;
  return ConditionRatio(mileageOffset + bike->mileageAfterTireChange, bike->tireData.get());
}

// Call once per result and before anything is shown: the reset at the end clears the differences,
// so a second call would no longer find them. With takeCoin false the coin item keeps the change
// it already had.
void RewardBoard::Take(GameData& data, bool takeCoin) {
  _level = data.level.value();
  _experience = data.experience.value();
  _levelDifferent = data.level.different;
  _experienceDifferent = data.experience.different;
  _mileageDifferent = data.mileage.different;
  items[Experience].change = data.experience.different;
  if (takeCoin) items[Coin].change = data.coin.different;
  items[Oil].change = data.oil.different;
  items[Helmet].change = data.helmet.different;
  items[SpeedPiece].change = data.upgradeSpeedPiece.different;
  items[TorquePiece].change = data.upgradeTorquePiece.different;
  items[CurvePiece].change = data.upgradeCurvePiece.different;
  items[BrakePiece].change = data.upgradeBrakePiece.different;
  data.ResetDifferent();
}

void RewardBoard::ShowLevel(int L, int X) {
  int next = 0;
  float ratio = 0;
  // The lookup may raise the level, so it works on a copy; if it finds nothing, the level passed
  // in is shown with an empty bar.
  int shown = L;
  GetExperienceInformation(X, shown, ratio, next);
  if (fromLevel) fromLevel->set_text("Lv" + engine::NumberFormat::N0(shown));
  if (level) level->set_value(ratio);
  if (levelExperienceValue)
    levelExperienceValue->set_text(engine::NumberFormat::N0(X) + "/" + engine::NumberFormat::N0(next));
  if (toLevel) toLevel->set_text("Lv" + engine::NumberFormat::N0(shown + 1));
}

void RewardBoard::ShowLevelStart(bool dimWithoutChange) {
  GameData* data = GameData::instance.get();
  int n = data ? static_cast<int>(data->levelExperienceDatas.size()) : 0;
  // At the end of the table there is no next threshold to fill towards, so the bar gives way to
  // the maximum mark and the start values are not set.
  if (_level >= n) {
    if (level) level->gameObject()->SetActive(false);
    ShowTool::Show(maximumLevel, true);
    _maximumLevel = true;
    return;
  }
  ShowTool::Show(maximumLevel, false);
  // Winds back to the state before the race: level 5 with 1 gained starts at 4, experience 1150
  // with 200 gained starts at 950.
  if (_experienceDifferent != 0) {
    _startLevel = _level - _levelDifferent;
    _startExperience = _experience - _experienceDifferent;
  } else {
    _startLevel = _level;
    _startExperience = _experience;
    if (dimWithoutChange) Dim(levelRoot);
  }
  ShowLevel(_startLevel, _startExperience);
}

void RewardBoard::SetMileage(int metres) {
  if (!mileage) return;
  mileage->set_text(GameEnvironment::ToLocalizeDistanceString(metres, 1000, true));
  // The text must be processed before its size is read, or the line would be fitted to the
  // previous text. The line takes the width left over, 180 of 300 beside a text 120 wide, and
  // never less than 0.
  mileage->ProcessText();
  if (mileageLine)
    mileageLine->set_width(std::max(0, static_cast<int>(mileageLineWidth - mileage->printedSize().x)));
}

void RewardBoard::SetConditionRatio(Part& part, float r) {
  if (part.conditionBar) part.conditionBar->set_value(r);
  engine::Color c = ColorTool::Lerp(CONDITION_WORN, CONDITION_NEW, r);
  if (part.conditionImage) part.conditionImage->set_color(c);
  // The second alert tween ends on the condition's colour, so its target has to follow each change
  // of the ratio.
  if (part.alertTweeners.tweeners.size() > 1)
    if (auto* tween = dynamic_cast<engine::TweenColor*>(part.alertTweeners.tweeners[1].get())) tween->to = c;
  if (part.conditionValue) part.conditionValue->set_text(SingleTool::ToStringN_(r * 100) + "%");
}

// Shows the repair buttons in their disabled form and the wear without this race's distance: 500
// now with 200 just driven is drawn as 300.
void RewardBoard::ShowWearBefore() {
  for (Part* p : {&engineOil, &tire}) {
    ShowTool::Show(p->repairButton, true);
    ShowTool::Show(p->enabledRepairButton, false);
  }
  if (motorbikeStatusButton) motorbikeStatusButton->set_isEnabled(false);
  SetEngineOilConditionRatio(GetEngineOilConditionRatio(-_mileageDifferent));
  SetTireConditionRatio(GetTireConditionRatio(-_mileageDifferent));
}

void RewardBoard::ShowWearNow() {
  SetEngineOilConditionRatio(GetEngineOilConditionRatio(0));
  SetTireConditionRatio(GetTireConditionRatio(0));
}

// Draws the count at fraction r, from 0 to 1. Items without a change keep their labels.
void RewardBoard::ShowCount(float r) {
  for (Item& item : items)
    if (item.change != 0 && item.label)
      item.label->set_text(engine::NumberFormat::N0(static_cast<long long>(r * static_cast<float>(item.change))));
  if (_mileageDifferent == 0) return;
  SetMileage(static_cast<int>(r * static_cast<float>(_mileageDifferent)));
  // The wear lags by the distance not yet counted: with 200 driven and r at 0.25, the mileage
  // shows 50 and the offset is -150, reaching 0 at the end.
  int offset = static_cast<int>((r - 1) * static_cast<float>(_mileageDifferent));
  SetEngineOilConditionRatio(GetEngineOilConditionRatio(offset));
  SetTireConditionRatio(GetTireConditionRatio(offset));
}

void RewardBoard::EnableTweeners() {
  for (Item& item : items)
    if (item.change != 0 && item.tweener) {
      item.tweener->duration = ITEM_TWEENER_DURATION;
      item.tweener->set_enabled(true);
    }
}

void RewardBoard::EnableRepair() {
  // -1 stands for nothing tracked yet, so the next Watch redraws both condition bars.
  _trackedOilID = _trackedOilMileage = _trackedTireID = _trackedTireMileage = -1;
  for (Part* p : {&engineOil, &tire}) ShowTool::Show(p->enabledRepairButton, true);
  if (motorbikeStatusButton) motorbikeStatusButton->set_isEnabled(true);
}

void RewardBoard::HideDisabledRepair() {
  for (Part* p : {&engineOil, &tire}) ShowTool::Show(p->repairButton, false);
}

// Polled every frame. A repair bought in one of the lists changes the part's ID or its mileage,
// and that difference is what triggers the redraw; no callback is needed.
void RewardBoard::Watch(const Bubbles& bubbles) {
  if (GameData::PurchaseMotorbike* bike = SelectedBike()) {
    if (bike->engineOilID != _trackedOilID || bike->mileageAfterEngineOilChange != _trackedOilMileage) {
      _trackedOilID = bike->engineOilID;
      _trackedOilMileage = bike->mileageAfterEngineOilChange;
      SetEngineOilConditionRatio(GetEngineOilConditionRatio(0));
    }
    if (bike->tireID != _trackedTireID || bike->mileageAfterTireChange != _trackedTireMileage) {
      _trackedTireID = bike->tireID;
      _trackedTireMileage = bike->mileageAfterTireChange;
      SetTireConditionRatio(GetTireConditionRatio(0));
    }
  }
  LobbyMonitor* monitor = LobbyMonitor::instance();
  if (!monitor) return;
  for (auto [part, on] : {std::pair{&engineOil, monitor->isMotorbikeEngineOilRepair},
                          std::pair{&tire, monitor->isMotorbikeTireRepair}}) {
    if (on)
      part->alertTweeners.PlayForward();
    else
      part->alertTweeners.Stop();
  }
  int repair = monitor->repair;
  if (repair < 1 || repair > 3 || monitor->isRepairMessageUserClose) return;
  // Both bubbles are created together once the monitor reports its messages closed; on other
  // frames the existing ones are only switched below.
  if (monitor->isRepairMessagesClose() && bubbles.parent) {
    for (int i = 0; i < 2; ++i) {
      UI_Message* m = monitor->ShowRepairMessage(bubbles.parent.get(), UI_Message::PointPosition::Bottom,
                                                 bubbles.ratios[static_cast<size_t>(i)]);
      _bubbles[static_cast<size_t>(i)] = m;
      if (m) m->transform()->set_localPosition(bubbles.positions[static_cast<size_t>(i)]);
    }
  }
  // Repair states 1 and 3 show the first bubble, 2 the second, so they are never switched on
  // together.
  bool oil = repair == 1 || repair == 3;
  if (UI_Message* m = _bubbles[0].get()) m->gameObject()->SetActive(oil);
  if (UI_Message* m = _bubbles[1].get()) m->gameObject()->SetActive(repair == 2);
}

// Needs Take to have run. Counting pauses while `showing` returns false; an empty function means
// it never pauses. `atEnd` is told whether there was mileage to count. Without mileage,
// endWithoutMileage decides whether the routine finishes there or goes on watching.
engine::Routine RewardBoard::CountUp(engine::Component* owner, std::function<bool()> showing,
                                     std::function<void()> onStart, std::function<void(bool)> atEnd, Bubbles bubbles,
                                     bool endWithoutMileage) {
  // Taken before the first wait, because a raw pointer could not be checked after the owner is
  // destroyed.
  engine::Ref<engine::Component> self(owner);
  co_await engine::Seconds(ITEM_SHOW_DELAY);
  if (!self) co_return;
  EnableTweeners();
  if (onStart) onStart();
  float r = 0;
  while (r < 1) {
    if (!showing || showing()) {
      // Capping at 1 makes the last pass draw the full amounts whatever the frame length.
      r = std::min(1.0f, r + Step() / ITEM_VALUE_SHOW_TIME);
      ShowCount(r);
    }
    if (r >= 1) break;
    co_await engine::NextFrame();
    if (!self) co_return;
  }
  bool withMileage = _mileageDifferent != 0;
  if (withMileage) {
    EnableRepair();
    // The enabled buttons get one frame on screen before the disabled ones under the same parts
    // go, so there is no frame without a button.
    co_await engine::NextFrame();
    if (!self) co_return;
    HideDisabledRepair();
  }
  if (atEnd) atEnd(withMileage);
  if (!withMileage && endWithoutMileage) co_return;
  for (;;) {
    Watch(bubbles);
    co_await engine::NextFrame();
    if (!self) co_return;
  }
}

// Runs on its own clock beside CountUp and needs the start values from ShowLevelStart. It pauses
// in the same way while `showing` returns false.
engine::Routine RewardBoard::LevelUp(engine::Component* owner, std::function<bool()> showing) {
  engine::Ref<engine::Component> self(owner);
  int shown = _startLevel;
  co_await engine::Seconds(ITEM_SHOW_DELAY);
  if (!self) co_return;
  float t = 0;
  while (t < 1) {
    if (!showing || showing()) {
      t = std::min(1.0f, t + Step() / ITEM_LEVEL_VALUE_SHOW_TIME);
      // Starting at 950 with 200 gained, halfway gives 1050. Each pass looks the level up again
      // from the start level, so a step that crosses several thresholds still lands on the right
      // one.
      int e = static_cast<int>(t * static_cast<float>(_experienceDifferent)) + _startExperience;
      int target = _startLevel;
      float ratio = 0;
      int next = 0;
      GetExperienceInformation(e, target, ratio, next);
      ShowLevel(target, e);
      // The effects play once per visible change, so crossing two levels in a single step gives
      // one sound and adds one to levelUps.
      if (target != shown) {
        shown = target;
        for (auto* tween : {fromLevelTweenScale.get(), fromLevelTweenColor.get()})
          if (tween) {
            tween->ResetToBeginning();
            tween->PlayForward();
          }
        UIToolkitSound::PlaySound(LEVEL_UP_AUDIO_ID);
        ++levelUps;
      }
    }
    if (t >= 1) break;
    co_await engine::NextFrame();
    if (!self) co_return;
  }
}

// The same purchase lists the lobby's repair buttons open.
void RewardBoard::OpenEngineOilList() { UI::Show<UI_PurchaseEngineOil>(nullptr); }
void RewardBoard::OpenTireList() { UI::Show<UI_PurchaseTire>(nullptr); }
// Opens for the selected motorbike; without saved data or a selection nothing is shown.
void RewardBoard::OpenMotorbikeStatus() {
  if (GameData* data = GameData::instance.get())
    if (GameData::PurchaseMotorbike* bike = data->selectPurchaseMotorbike()) UI_MotorbikeStatus::Show(bike);
}
