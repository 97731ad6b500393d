/*
 * Gives the shared part list its tire side: parts are compared by curve and sold for coins or oil.
 * Fitting writes the bike's tire fields, saves them and then puts the tire on the displayed
 * motorbike.
 */
#include "menus/UI_PurchaseTire.h"

#include "app/MotorbikeData.h"
#include "app/PerformanceData.h"
#include "engine/scene/Content.h"
#include "riding/MotorbikeController.h"
#include "ui/ShowTool.h"

REGISTER_COMPONENT(UI_PurchaseTire);

const std::vector<int>& UI_PurchaseTire::UsableIDs(const MotorbikeData& bike) const { return bike.usableTireIDs; }

float UI_PurchaseTire::Bonus(const PerformanceData& part) const { return part.curve; }

// A coin price first, else an oil price; a part with neither keeps the buttons the recycled row had.
void UI_PurchaseTire::ShowPrice(UI_Shop_UILinker* row, const PerformanceData& part) {
  // Must choose the currency in the same order as Pay. A tire with coin 200 and oil 5 shows the
  // coin price and is charged 200 coins.
  if (part.coin > 0) {
    ShowTool::Show(row->oilButton.get(), false);
    ShowPriceRow(row, row->coinButton.get(), row->coin.get(), part.coin);
  } else if (part.oil > 0) {
    ShowTool::Show(row->coinButton.get(), false);
    ShowPriceRow(row, row->oilButton.get(), row->oil.get(), part.oil);
  }
}

void UI_PurchaseTire::Fit(GameData& data, GameData::PurchaseMotorbike& bike, PerformanceData* part) {
  bike.tireID = part->ID;
  bike.tireData = part;
  // The new tire starts with no distance on it, and the reset has to precede the save.
  bike.mileageAfterTireChange = 0;
  data.SavePurchaseMotorbikes();
  GameData::SetTireToMotorbike(data.selectMotorbike.get(), part->itemTemplate.get());
}

bool UI_PurchaseTire::Pay(GameData& data, const PerformanceData& part, const std::function<void()>& fit) {
  if (part.coin > 0) return PayPrice(data.coin, part.coin, NOT_ENOUGH_CASH, fit);
  if (part.oil > 0) return PayPrice(data.oil, part.oil, NOT_ENOUGH_OIL, fit);
  // With no price the fit callback is never run, so the click changes nothing.
  return false;
}
