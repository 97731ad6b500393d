#include "menus/UI_PurchaseOil.h"

#include "app/GameData.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(UI_PurchaseOil);

std::string UI_PurchaseOil::Offers() const {
  std::string text;
  if (GameData* data = GameData::instance.get()) {
    data->BuildShowOilDatas();
    for (const GameData::OilData* pack : data->showOilDatas) text += pack->name + ": " + std::to_string(pack->takeOil) + " oil\n";
  }
  return text;
}
