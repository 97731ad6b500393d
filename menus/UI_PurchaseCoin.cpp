#include "menus/UI_PurchaseCoin.h"

#include "app/GameData.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(UI_PurchaseCoin);

void UI_PurchaseCoin::Start() {
  GameData* data = GameData::instance.get();
  if (data) _advertise = &data->oil_UpgradePieceAdvertise;
  UI_AdvertisePurchase::Start();
  if (!data) return;
  data->BuildShowCoinDatas();
  InitializeList(static_cast<int>(data->showCoinDatas.size()), [this](UI_Shop_UILinker* row) {
    GameData* d = GameData::instance.get();
    if (!d || row->itemIndex < 0 || row->itemIndex >= static_cast<int>(d->showCoinDatas.size())) return;
    const GameData::CoinData* pack = d->showCoinDatas[static_cast<size_t>(row->itemIndex)];
    row->data = pack;
    FillCountPack(row, "{0} Coin", pack->takeCoin, pack->preshotSpriteName, pack->preshotSpriteSize, pack->advertise,
                  pack->oil);
  }, 0);
}

void UI_PurchaseCoin::UI_OnItemClick(UI_Shop_UILinker* row) {
  const GameData::CoinData* const* held = std::any_cast<const GameData::CoinData*>(&row->data);
  if (!held || !*held) return;
  const GameData::CoinData* pack = *held;
  auto add = [](int take) {
    if (GameData* data = GameData::instance.get()) data->coin.set_value(data->coin.value() + take);
  };
  if (!pack->advertise) return BuyCountPack(pack->oil, add, pack->preshotSpriteName, pack->takeCoin);
  AdvertiseCountPack("ad_touch_coin", "get_coin_ad_1000", "rewardedVideo", add, pack->preshotSpriteName,
                     pack->takeCoin);
}
