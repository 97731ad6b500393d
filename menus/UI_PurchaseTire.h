// The tire list of the selected motorbike (the lobby panel's repair button
// opens it); a fitted tire also dresses the lobby's display motorbike.
#pragma once
#include "menus/UI_PurchasePerformance.h"

class UI_PurchaseTire : public UI_PurchasePerformance {
 public:
  static inline const std::string PURCHASE_AUDIO_ID = "efx_ui_upgrade_02";

  template <class F>
  static void Declare(F& f) {
    UI_AdvertisePurchase::Declare(f);
  }

 protected:
  TimeItemData* Counter(GameData& data) const override { return &data.tireAdvertise; }
  const std::vector<int>& UsableIDs(const MotorbikeData& bike) const override;
  PerformanceData* Lookup(const GameData& data, int ID) const override { return data.GetTireData(ID); }
  int FittedID(const GameData::PurchaseMotorbike& bike) const override { return bike.tireID; }
  float Condition(const GameData::PurchaseMotorbike& bike) const override { return bike.tireConditionRatio(); }
  float Bonus(const PerformanceData& part) const override;
  void ShowPrice(UI_Shop_UILinker* row, const PerformanceData& part) override;
  void Fit(GameData& data, GameData::PurchaseMotorbike& bike, PerformanceData* part) override;
  // The coin price when it has one, else the oil price.
  bool Pay(GameData& data, const PerformanceData& part, const std::function<void()>& fit) override;
  std::string Sound() const override { return PURCHASE_AUDIO_ID; }
  std::string RewardEvent() const override { return "Tire first repair"; }
  std::string TouchEvent() const override { return "ad_touch_tire"; }
  std::string DoneEvent() const override { return "get_ad_tire"; }
};
