/*
 * Edits per-model offsets that live in the settings' list, while the stock values come from the
 * motorbike each entry points to. Start first makes the list cover every known model, then builds
 * rows from the list and selects the first. A selection reads the stock values and sets each bar
 * to stock plus offset; a moved bar goes the other way and stores its value less stock. Edits and
 * resets change memory at once, but are written out when the screen is left.
 */
#include "devtools/UI_AdminMotorbike.h"

#include "app/GameData.h"
#include "app/MotorbikeData.h"
#include "devtools/AdminRow.h"
#include "core/SingleTool.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "menus/UI_Shop.h"
#include "riding/MotorbikeController.h"

REGISTER_COMPONENT(UI_AdminMotorbike);

void UI_AdminMotorbike::Start() {
  UI_BasicMonitor::Start();
  GameSetting* setting = GameSetting::Current();
  if (!setting) return;
  if (GameData* data = GameData::instance.get()) {
    for (const auto& bike : data->motorbikeDatas) {
      if (!bike) continue;
      const std::string name = bike->companyModelName();
      // Matched by model name, so offsets loaded from an earlier run are kept and opening the
      // screen again adds no duplicates.
      GameSetting::AdminMotorbike* entry = setting->FindAdminMotorbike(name);
      if (!entry) {
        setting->adminMotorbikes.push_back({});
        // The address is taken after the push, since growing the list can move its entries.
        entry = &setting->adminMotorbikes.back();
        entry->companyModelName = name;
      }
      // Set for old entries as well as new ones, as the stock values are read through it.
      entry->motorbike = bike->controller;
    }
  }
  // With no entry to tune, the reset button, the row template and the bars' holder are removed and
  // no row is built.
  if (setting->adminMotorbikes.empty()) {
    if (UI_reset) engine::Destroy(UI_reset->gameObject());
    if (UI_item) engine::Destroy(UI_item.get());
    if (UI_controller) engine::Destroy(UI_controller.get());
    return;
  }
  if (!UI_item) return;
  const engine::Vector3 t = UI_item->transform()->localPosition();
  engine::Ref<engine::UIToggle> selected;
  for (size_t k = 0; k < setting->adminMotorbikes.size(); ++k) {
    engine::UIToggle* toggle =
        AdminRow::Clone(UI_item.get(), setting->adminMotorbikes[k].companyModelName,
                        {t.x, t.y - LINE_STEP * static_cast<float>(k), t.z},
                        [this](engine::UIToggle* row) { UI_OnItemClick(row); });
    if (!selected) selected = toggle;
  }
  // Destroyed after the loop, because each row is cloned from it.
  engine::Destroy(UI_item.get());
  UI_item = nullptr;
  if (selected) UI_OnItemClick(selected.get());
}

void UI_AdminMotorbike::UI_OnItemClick(engine::UIToggle* uiToggle) {
  if (!uiToggle) return;
  uiToggle->set_value(true);
  _selectedItem = uiToggle;
  GameSetting* setting = GameSetting::Current();
  _selectedMotorbike = setting ? setting->FindAdminMotorbike(uiToggle->gameObject()->name()) : nullptr;
  if (!_selectedMotorbike || !_selectedMotorbike->motorbike) return;
  const MotorbikeController& m = *_selectedMotorbike->motorbike;
  UI_baseSpeed = m.speed.totalTop();
  UI_baseTorque = m.TotalTorque(0);
  // Brought to the shop's display scale, so the curve offset is held in that scale too.
  UI_baseCurve = m.totalCurveResistance() / UI_Shop::SHOW_CURVE_DIV;
  UI_baseBrake = m.TotalBrakeTorque(0);
  struct Group {
    engine::UIScrollBar* bar;
    engine::UISlider* stock;
    float base, offset, maximum;
  };
  // A base of 200 with an offset of 10 and a maximum of 400 puts the bar at 0.525 and the stock
  // slider at 0.5.
  const Group groups[] = {
      {UI_speed.get(), UI_defaultSpeed.get(), UI_baseSpeed, _selectedMotorbike->speed, UI_Shop::MAX_SPEED},
      {UI_torque.get(), UI_defaultTorque.get(), UI_baseTorque, _selectedMotorbike->torque, UI_Shop::MAX_TORQUE},
      {UI_curve.get(), UI_defaultCurve.get(), UI_baseCurve, _selectedMotorbike->curve, UI_Shop::MAX_CURVE},
      {UI_brake.get(), UI_defaultBrake.get(), UI_baseBrake, _selectedMotorbike->brake, UI_Shop::MAX_BRAKE},
  };
  // The bars' change handlers show the values but keep the offsets as they are.
  _setting = true;
  for (const Group& g : groups) {
    if (g.bar) g.bar->set_value((g.base + g.offset) / g.maximum);
    if (g.stock) g.stock->set_value(g.base / g.maximum);
  }
  _setting = false;
}

void UI_AdminMotorbike::Change(engine::UIScrollBar* bar, engine::UILabel* label, float maximum, float base,
                               float* offset) {
  if (!bar) return;
  const float x = bar->value() * maximum;
  if (label) label->set_text(SingleTool::ToStringN_(x));
  // A null offset means the bar is following a selection, so just the label changes.
  if (offset) *offset = x - base;
}

float* UI_AdminMotorbike::Offset(float GameSetting::AdminMotorbike::*member) {
  if (_setting || !_selectedItem) return nullptr;
  // Found again by name: the settings' list may have grown since the selection.
  GameSetting* setting = GameSetting::Current();
  _selectedMotorbike = setting ? setting->FindAdminMotorbike(_selectedItem->gameObject()->name()) : nullptr;
  // The member pointer lets the four handlers share this lookup, each naming the field it writes.
  // The address is used at once and not kept, as it would go stale if the list grew.
  return _selectedMotorbike ? &(_selectedMotorbike->*member) : nullptr;
}

void UI_AdminMotorbike::UI_OnSpeedValueChange() {
  Change(UI_speed.get(), UI_speedLabel.get(), UI_Shop::MAX_SPEED, UI_baseSpeed,
         Offset(&GameSetting::AdminMotorbike::speed));
}

void UI_AdminMotorbike::UI_OnTorqueValueChange() {
  Change(UI_torque.get(), UI_torqueLabel.get(), UI_Shop::MAX_TORQUE, UI_baseTorque,
         Offset(&GameSetting::AdminMotorbike::torque));
}

void UI_AdminMotorbike::UI_OnCurveValueChange() {
  Change(UI_curve.get(), UI_curveLabel.get(), UI_Shop::MAX_CURVE, UI_baseCurve,
         Offset(&GameSetting::AdminMotorbike::curve));
}

void UI_AdminMotorbike::UI_OnBrakeValueChange() {
  Change(UI_brake.get(), UI_brakeLabel.get(), UI_Shop::MAX_BRAKE, UI_baseBrake,
         Offset(&GameSetting::AdminMotorbike::brake));
}

// Clears the entries of all models in memory; nothing is stored until OnBack.
void UI_AdminMotorbike::UI_OnResetClick() {
  if (GameSetting* setting = GameSetting::Current())
    for (GameSetting::AdminMotorbike& entry : setting->adminMotorbikes)
      entry.speed = entry.torque = entry.curve = entry.brake = 0;
  // Selecting the row again moves the bars back to stock. Without it they would still show the old
  // offsets.
  if (_selectedItem) UI_OnItemClick(_selectedItem.get());
}

void UI_AdminMotorbike::OnBack() {
  // This is where the screen's edits reach storage, so closing it by another path would leave them
  // in memory only.
  if (GameSetting* setting = GameSetting::Current()) setting->Save();
  Close();
}
