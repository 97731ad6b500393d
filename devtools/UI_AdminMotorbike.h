// A developer screen that edits the tuning offsets of each motorbike model
// (top speed, torque, cornering, brake): one row per model, four bars over
// the stock values. Leaving it saves the user settings, whose offsets every
// race start adds to the motorbikes of that model.
#pragma once
#include <string>

#include "app/GameSetting.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIToggle.h"
#include "ui/UI_BasicMonitor.h"

class UI_AdminMotorbike : public UI_BasicMonitor {
 public:
  static constexpr float LINE_STEP = 57.8f;

  engine::Ref<engine::GameObject> UI_item;
  engine::Ref<engine::UIButton> UI_reset;
  engine::Ref<engine::GameObject> UI_controller;
  engine::Ref<engine::UIScrollBar> UI_speed, UI_torque, UI_curve, UI_brake;
  engine::Ref<engine::UILabel> UI_speedLabel, UI_torqueLabel, UI_curveLabel, UI_brakeLabel;
  engine::Ref<engine::UISlider> UI_defaultSpeed, UI_defaultTorque, UI_defaultCurve, UI_defaultBrake;
  float UI_baseSpeed = 0, UI_baseTorque = 0, UI_baseCurve = 0, UI_baseBrake = 0;
  engine::Ref<engine::UIToggle> _selectedItem;
  GameSetting::AdminMotorbike* _selectedMotorbike = nullptr;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_item", &UI_AdminMotorbike::UI_item).field("UI_reset", &UI_AdminMotorbike::UI_reset);
    f.field("UI_controller", &UI_AdminMotorbike::UI_controller);
    f.field("UI_speed", &UI_AdminMotorbike::UI_speed).field("UI_speedLabel", &UI_AdminMotorbike::UI_speedLabel);
    f.field("UI_defaultSpeed", &UI_AdminMotorbike::UI_defaultSpeed);
    f.field("UI_torque", &UI_AdminMotorbike::UI_torque).field("UI_torqueLabel", &UI_AdminMotorbike::UI_torqueLabel);
    f.field("UI_defaultTorque", &UI_AdminMotorbike::UI_defaultTorque);
    f.field("UI_curve", &UI_AdminMotorbike::UI_curve).field("UI_curveLabel", &UI_AdminMotorbike::UI_curveLabel);
    f.field("UI_defaultCurve", &UI_AdminMotorbike::UI_defaultCurve);
    f.field("UI_brake", &UI_AdminMotorbike::UI_brake).field("UI_brakeLabel", &UI_AdminMotorbike::UI_brakeLabel);
    f.field("UI_defaultBrake", &UI_AdminMotorbike::UI_defaultBrake);
    f.method("UI_OnSpeedValueChange", &UI_AdminMotorbike::UI_OnSpeedValueChange);
    f.method("UI_OnTorqueValueChange", &UI_AdminMotorbike::UI_OnTorqueValueChange);
    f.method("UI_OnCurveValueChange", &UI_AdminMotorbike::UI_OnCurveValueChange);
    f.method("UI_OnBrakeValueChange", &UI_AdminMotorbike::UI_OnBrakeValueChange);
    f.method("UI_OnResetClick", &UI_AdminMotorbike::UI_OnResetClick);
  }

  void Start() override;
  void UI_OnItemClick(engine::UIToggle* uiToggle);
  void UI_OnSpeedValueChange();
  void UI_OnTorqueValueChange();
  void UI_OnCurveValueChange();
  void UI_OnBrakeValueChange();
  void UI_OnResetClick();
  void OnBack() override;

 private:
  // x = bar value x maximum, shown in the label; the offset is x less the stock value.
  static void Change(engine::UIScrollBar* bar, engine::UILabel* label, float maximum, float base, float* offset);
  // The selected entry's offset that a bar writes, or null while a selection sets the bars.
  float* Offset(float GameSetting::AdminMotorbike::*member);
  bool _setting = false;
};
