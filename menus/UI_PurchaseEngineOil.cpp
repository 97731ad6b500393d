/*
 * Gives the shared part list its engine-oil side: parts are compared by speed, priced in oil only,
 * and fitted by writing the bike's oil fields and saving. The base calls Fit from inside Pay for a
 * priced part, or directly after an advert.
 */
#include "menus/UI_PurchaseEngineOil.h"

#include "app/MotorbikeData.h"
#include "app/PerformanceData.h"
#include "engine/scene/Content.h"
#include "ui/ShowTool.h"

REGISTER_COMPONENT(UI_PurchaseEngineOil);

const std::vector<int>& UI_PurchaseEngineOil::UsableIDs(const MotorbikeData& bike) const {
  return bike.usableEngineOilIDs;
}

float UI_PurchaseEngineOil::Bonus(const PerformanceData& part) const { return part.speed; }

void UI_PurchaseEngineOil::ShowPrice(UI_Shop_UILinker* row, const PerformanceData& part) {
  ShowTool::Show(row->coinButton.get(), false);
  ShowPriceRow(row, row->oilButton.get(), row->oil.get(), part.oil);
}

void UI_PurchaseEngineOil::Fit(GameData& data, GameData::PurchaseMotorbike& bike, PerformanceData* part) {
  bike.engineOilID = part->ID;
  bike.engineOilData = part;
  // Distance since the change restarts with the new part, so this must be reset before the save
  // below.
  bike.mileageAfterEngineOilChange = 0;
  data.SavePurchaseMotorbikes();
}

bool UI_PurchaseEngineOil::Pay(GameData& data, const PerformanceData& part, const std::function<void()>& fit) {
  return PayPrice(data.oil, part.oil, NOT_ENOUGH_OIL, fit);
}
