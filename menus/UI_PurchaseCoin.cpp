#include "menus/UI_PurchaseCoin.h"

#include "app/GameData.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(UI_PurchaseCoin);

std::string UI_PurchaseCoin::Offers() const {
  std::string text;
  if (GameData* data = GameData::instance.get()) {
    data->BuildShowCoinDatas();
    for (const GameData::CoinData* pack : data->showCoinDatas)
      text += pack->name + ": " + std::to_string(pack->takeCoin) + " coins for " + std::to_string(pack->oil) + " oil\n";
  }
  return text;
}
