// The engine-oil list of the selected motorbike (the lobby panel's repair button opens it).
#pragma once
#include "menus/UI_PurchasePerformance.h"

// Answers the shared list's questions for engine oil. The base finds the parts through UsableIDs
// and Lookup, and marks the row whose ID equals FittedID. On a click it weighs Condition and
// Bonus, then goes through Pay and Fit or through an advert.
class UI_PurchaseEngineOil : public UI_PurchasePerformance {
 public:
  static inline const std::string PURCHASE_AUDIO_ID = "efx_ui_upgrade_01";

  template <class F>
  static void Declare(F& f) {
    // UI_PurchasePerformance declares no fields of its own, so this goes straight to the advert
    // screen's.
    UI_AdvertisePurchase::Declare(f);
  }

 protected:
  TimeItemData* Counter(GameData& data) const override { return &data.engineOilAdvertise; }
  const std::vector<int>& UsableIDs(const MotorbikeData& bike) const override;
  PerformanceData* Lookup(const GameData& data, int ID) const override { return data.GetEngineOilData(ID); }
  int FittedID(const GameData::PurchaseMotorbike& bike) const override { return bike.engineOilID; }
  // A ratio of 1 or more counts as unworn, and the base then ignores a click on the fitted oil.
  float Condition(const GameData::PurchaseMotorbike& bike) const override { return bike.engineOilConditionRatio(); }
  float Bonus(const PerformanceData& part) const override;
  void ShowPrice(UI_Shop_UILinker* row, const PerformanceData& part) override;
  void Fit(GameData& data, GameData::PurchaseMotorbike& bike, PerformanceData* part) override;
  bool Pay(GameData& data, const PerformanceData& part, const std::function<void()>& fit) override;
  std::string Sound() const override { return PURCHASE_AUDIO_ID; }
  std::string RewardEvent() const override { return "Engine oil first repair"; }
  std::string TouchEvent() const override { return "ad_touch_engineoil"; }
  std::string DoneEvent() const override { return "get_ad_engineoil"; }
};
