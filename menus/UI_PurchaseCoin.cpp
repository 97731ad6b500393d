/*
 * Supplies the coin screen with its table, and the shared pack list does the rest. The packs are
 * rebuilt from the game data when the list opens, and a grant adds straight to the coin balance.
 */
#include "menus/UI_PurchaseCoin.h"

#include "core/TextKey.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(UI_PurchaseCoin);

namespace {
std::vector<UI_PurchaseCountPack::Pack> CoinPacks(GameData& data) {
  data.BuildShowCoinDatas();
  std::vector<UI_PurchaseCountPack::Pack> packs;
  for (const GameData::CoinData* pack : data.showCoinDatas)
    packs.push_back({pack, pack->takeCoin, pack->preshotSpriteName, pack->preshotSpriteSize, pack->advertise, pack->oil});
  return packs;
}

// Kept at namespace scope because the screen stores only a pointer to it. The advert counter is
// the one the oil and upgrade-piece lists also use.
const UI_PurchaseCountPack::Table COINS{TextKey("{0} Coin"), &GameData::oil_UpgradePieceAdvertise,
                                        [](GameData& data, int take) { data.coin.set_value(data.coin.value() + take); },
                                        "ad_touch_coin", "get_coin_ad_1000", "rewardedVideo", CoinPacks};
}  // namespace

UI_PurchaseCoin::UI_PurchaseCoin() : UI_PurchaseCountPack(COINS) {}
