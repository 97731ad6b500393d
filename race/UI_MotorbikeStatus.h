// The status screen of one owned motorbike: its name, engine and tires,
// picture and class, and for speed, torque, curve and brake three stacked
// bars (the catalogue's base, with the upgrades, and with the fitted engine
// oil and tires as worn as they are) and the figure they add up to.
#pragma once
#include <string>

#include "app/GameData.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UI_BasicMonitor.h"

class UI_MotorbikeStatus : public UI_BasicMonitor {
 public:
  // The stat panel's widgets, named as the shop's motorbike rows name them.
  struct UILinker {
    engine::Ref<engine::UILabel> title, contents, class_;
    engine::Ref<engine::UISprite> image, classGuide;
    engine::Ref<engine::UISprite> speedItem, speedUpgrade, speed, torqueItem, torqueUpgrade, torque, curveItem,
        curveUpgrade, curve, brakeItem, brakeUpgrade, brake;
    engine::Ref<engine::UILabel> speedValue, speedUnit, torqueValue, curveValue, brakeValue;
    template <class F>
    static void Declare(F& f) {
      f.field("title", &UILinker::title).field("contents", &UILinker::contents).field("class_", &UILinker::class_);
      f.field("image", &UILinker::image).field("classGuide", &UILinker::classGuide);
      f.field("speedItem", &UILinker::speedItem).field("speedUpgrade", &UILinker::speedUpgrade);
      f.field("speed", &UILinker::speed).field("torqueItem", &UILinker::torqueItem);
      f.field("torqueUpgrade", &UILinker::torqueUpgrade).field("torque", &UILinker::torque);
      f.field("curveItem", &UILinker::curveItem).field("curveUpgrade", &UILinker::curveUpgrade);
      f.field("curve", &UILinker::curve).field("brakeItem", &UILinker::brakeItem);
      f.field("brakeUpgrade", &UILinker::brakeUpgrade).field("brake", &UILinker::brake);
      f.field("speedValue", &UILinker::speedValue).field("speedUnit", &UILinker::speedUnit);
      f.field("torqueValue", &UILinker::torqueValue).field("curveValue", &UILinker::curveValue);
      f.field("brakeValue", &UILinker::brakeValue);
    }
  };
  // One stat as the screen shows it: base, upgrades and the parts' bonus.
  struct Stat {
    float base = 0, upgrade = 0, parts = 0;
    float total() const { return base + upgrade + parts; }
  };
  static constexpr float IMAGE_HEIGHT = 165;

  UILinker uiLinker;
  GameData::PurchaseMotorbike* _purchaseMotorbike = nullptr;

  // Opens the screen on this motorbike and fills it; an open or pooled
  // screen object shows the motorbike given now, not the one it first had.
  static UI_MotorbikeStatus* Show(GameData::PurchaseMotorbike* purchaseMotorbike);
  // Speed, torque, curve or brake (0..3) of the motorbike, curve in shop units.
  static Stat StatOf(const GameData::PurchaseMotorbike& bike, int kind);
  // "(+4.5) 214.5": the parts' bonus and the total.
  static std::string ValueText(float parts, float total);
  void OnBack() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("uiLinker", &UI_MotorbikeStatus::uiLinker);
    f.method("Close", &UI_MotorbikeStatus::CloseScreen);
  }

 private:
  void Build();
  void CloseScreen() { Close(); }
};
