#include "menus/UI_PurchaseHelmet.h"

#include "app/GameData.h"
#include "engine/scene/Content.h"

REGISTER_COMPONENT(UI_PurchaseHelmet);

void UI_PurchaseHelmet::Start() {
  GameData* data = GameData::instance.get();
  if (data) _advertise = &data->helmetAdvertise;
  UI_AdvertisePurchase::Start();
  if (!data) return;
  InitializeList(static_cast<int>(data->playHelmetDatas.size()), [this](UI_Shop_UILinker* row) {
    GameData* d = GameData::instance.get();
    if (!d || row->itemIndex < 0 || row->itemIndex >= static_cast<int>(d->playHelmetDatas.size())) return;
    const GameData::PlayHelmetData* pack = &d->playHelmetDatas[static_cast<size_t>(row->itemIndex)];
    row->data = pack;
    FillCountPack(row, "{0} Helmet", pack->takeHelmet, pack->preshotSpriteName, pack->preshotSpriteSize,
                  pack->advertise, pack->oil);
  }, 0);
}

void UI_PurchaseHelmet::UI_OnItemClick(UI_Shop_UILinker* row) {
  const GameData::PlayHelmetData* const* held = std::any_cast<const GameData::PlayHelmetData*>(&row->data);
  if (!held || !*held) return;
  const GameData::PlayHelmetData* pack = *held;
  auto add = [](int take) {
    if (GameData* data = GameData::instance.get()) data->helmet.set_value(data->helmet.value() + take);
  };
  if (!pack->advertise) return BuyCountPack(pack->oil, add, pack->preshotSpriteName, pack->takeHelmet);
  AdvertiseCountPack("ad_touch_helmet", "get_helmet_ad_4", "", add, pack->preshotSpriteName, pack->takeHelmet);
}
