/*
 * Turns one owned motorbike into bar lengths and figures. Show stores the motorbike and calls
 * Build, which asks StatOf for each of the four stats and writes the widgets. StatOf and ValueText
 * touch no widget, so they can be used without a screen. The motorbike is held by plain pointer
 * and stays owned by the caller.
 */
#include "race/UI_MotorbikeStatus.h"

#include <cmath>

#include "app/GameEnvironment.h"
#include "app/ItemDisplayName.h"
#include "app/MotorbikeData.h"
#include "app/PerformanceData.h"
#include "core/SingleTool.h"
#include "engine/scene/Content.h"
#include "menus/UI_Shop.h"

REGISTER_COMPONENT(UI_MotorbikeStatus);

namespace {
void Fill(const engine::Ref<engine::UISprite>& bar, float ratio) {
  if (bar) bar->set_fillAmount(ratio);
}
}  // namespace

UI_MotorbikeStatus* UI_MotorbikeStatus::Show(GameData::PurchaseMotorbike* purchaseMotorbike) {
  auto* screen = UI::Show<UI_MotorbikeStatus>(nullptr);
  if (!screen) return nullptr;
  // Must come before Build, which takes the motorbike from this field and not from an argument.
  screen->_purchaseMotorbike = purchaseMotorbike;
  screen->Build();
  return screen;
}

UI_MotorbikeStatus::Stat UI_MotorbikeStatus::StatOf(const GameData::PurchaseMotorbike& bike, int kind) {
  Stat s;
  const MotorbikeData* data = bike.data.get();
  // Without a catalogue entry the three parts of the stat stay zero.
  if (!data) return s;
  const float o = bike.engineOilConditionRatio(), t = bike.tireConditionRatio();
  const PerformanceData* oil = bike.engineOilData.get();
  const PerformanceData* tire = bike.tireData.get();
  // A fitted part counts by its remaining condition: an oil bonus of 4.5 adds 4.5 at ratio 1 and
  // nothing at ratio 0. A part that is not fitted adds 0. The member access binds tighter than the
  // product, so the ratio multiplies the bonus.
  auto parts = [&](float PerformanceData::*field) {
    return (oil ? o * oil->*field : 0) + (tire ? t * tire->*field : 0);
  };
  switch (kind) {
    case 0:
      s = {data->speed, data->GetUpgradeValue(static_cast<float>(bike.upgradeSpeedLevel), data->upgradeSpeed),
           parts(&PerformanceData::speed)};
      break;
    case 1:
      s = {data->torque, data->GetUpgradeValue(static_cast<float>(bike.upgradeTorqueLevel), data->upgradeTorque),
           parts(&PerformanceData::torque)};
      break;
    case 2:
      s = {data->curve, data->GetUpgradeValue(static_cast<float>(bike.upgradeCurveLevel), data->upgradeCurve),
           parts(&PerformanceData::curve)};
      // All three are divided alike, so they still add up: with a divisor of 10, base 300,
      // upgrades 40 and parts 50 become 30, 4 and 5, shown as 39.
      s.base /= UI_Shop::SHOW_CURVE_DIV;
      s.upgrade /= UI_Shop::SHOW_CURVE_DIV;
      s.parts /= UI_Shop::SHOW_CURVE_DIV;
      break;
    // Any kind other than 0 to 2 is read as brake.
    default:
      s = {data->brake, data->GetUpgradeValue(static_cast<float>(bike.upgradeBrakeLevel), data->upgradeBrake),
           parts(&PerformanceData::brake)};
      break;
  }
  return s;
}

std::string UI_MotorbikeStatus::ValueText(float parts, float total) {
  // The sign is written here and the number below goes through fabs, or a loss would carry two
  // signs. Parts of -2 and a total of 208 give "(-2) 208"; zero parts take no sign.
  std::string text = parts == 0 ? "(" : (parts > 0 ? "(+" : "(-");
  text += SingleTool::ToStringN_(std::fabs(parts));
  text += ") ";
  text += SingleTool::ToStringN_(total);
  return text;
}

void UI_MotorbikeStatus::Build() {
  GameData::PurchaseMotorbike* bike = _purchaseMotorbike;
  const MotorbikeData* data = bike ? bike->data.get() : nullptr;
  if (!data) return;
  const UILinker& ui = uiLinker;
  if (ui.title) ui.title->set_text(ItemDisplayName(*data));
  if (ui.contents)
    ui.contents->set_text(data->engineType + "   Front Tire " + data->frontTireType + "   Rear Tire " + data->rearTireType);
  if (engine::UISprite* image = ui.image.get()) {
    image->set_spriteName(data->preshotSpriteName);
    // The aspect lock is off while the sprite takes its own size, then on by height, so that
    // setting the height scales the width with it.
    image->set_keepAspectRatio(engine::UIAspect::Free);
    image->MakePixelPerfect();
    image->set_keepAspectRatio(engine::UIAspect::BasedOnHeight);
    image->set_height(static_cast<int>(IMAGE_HEIGHT));
  }
  const engine::Color classColor = UI_Shop::GetMotorbikeClassColor(data->class_);
  if (ui.classGuide) ui.classGuide->set_color(classColor);
  if (ui.class_) {
    ui.class_->set_color(classColor);
    ui.class_->set_text(data->class_);
  }

  const bool mph = GameEnvironment::speedUnit() == GameSetting::SpeedUnit::MPH;
  struct Row {
    const engine::Ref<engine::UISprite>*item, *upgrade, *base;
    const engine::Ref<engine::UILabel>* value;
    float max;
  };
  // The order must match the kinds of StatOf, as the loop uses one index for both.
  const Row rows[4] = {{&ui.speedItem, &ui.speedUpgrade, &ui.speed, &ui.speedValue, UI_Shop::MAX_SPEED},
                       {&ui.torqueItem, &ui.torqueUpgrade, &ui.torque, &ui.torqueValue, UI_Shop::MAX_TORQUE},
                       {&ui.curveItem, &ui.curveUpgrade, &ui.curve, &ui.curveValue, UI_Shop::MAX_CURVE},
                       {&ui.brakeItem, &ui.brakeUpgrade, &ui.brake, &ui.brakeValue, UI_Shop::MAX_BRAKE}};
  for (int k = 0; k < 4; ++k) {
    const Stat s = StatOf(*bike, k);
    const Row& r = rows[k];
    Fill(*r.item, s.total() / r.max);
    Fill(*r.upgrade, (s.base + s.upgrade) / r.max);
    Fill(*r.base, s.base / r.max);
    // The bars above are already set from the unconverted values, so the player's unit changes the
    // text only.
    float parts = s.parts, total = s.total();
    // Both figures of the speed in the player's unit, so they add up as shown.
    if (k == 0 && mph) {
      parts = GameEnvironment::fkm_to_mile(parts);
      total = GameEnvironment::fkm_to_mile(total);
    }
    if (*r.value) (*r.value)->set_text(ValueText(parts, total));
  }
  if (ui.speedUnit) ui.speedUnit->set_text(GameEnvironment::localizeSpeedUnit());
}

void UI_MotorbikeStatus::OnBack() {
  UI_BasicMonitor::OnBack();
  Close();
}
