/*
 * Supplies the helmet screen with its table: packs come straight from the game data, and a grant
 * adds to the helmet balance.
 */
#include "menus/UI_PurchaseHelmet.h"

#include "core/TextKey.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(UI_PurchaseHelmet);

namespace {
std::vector<UI_PurchaseCountPack::Pack> HelmetPacks(GameData& data) {
  std::vector<UI_PurchaseCountPack::Pack> packs;
  // Iterates by reference because each key keeps the pack's address, and the address of a loop
  // copy would dangle.
  for (const GameData::PlayHelmetData& pack : data.playHelmetDatas)
    packs.push_back({&pack, pack.takeHelmet, pack.preshotSpriteName, pack.preshotSpriteSize, pack.advertise, pack.oil});
  return packs;
}

const UI_PurchaseCountPack::Table HELMETS{TextKey("{0} Helmet"), &GameData::helmetAdvertise,
                                          [](GameData& data, int take) { data.helmet.set_value(data.helmet.value() + take); },
                                          "ad_touch_helmet", "get_helmet_ad_4", "", HelmetPacks};
}  // namespace

UI_PurchaseHelmet::UI_PurchaseHelmet() : UI_PurchaseCountPack(HELMETS) {}
