#include "menus/UI_PurchaseCoin.h"

#include "app/GameData.h"
#include "core/Localization.h"
#include "core/stringTool.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/Content.h"
#include "ui/UI_ProductPopup.h"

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
    const std::string text = stringTool::Format(Localization::Get("{0} Coin"), {engine::NumberFormat::N0(pack->takeCoin)});
    SetText(row->title.get(), text);
    SetText(row->contents.get(), text);
    SetPicture(row, pack->preshotSpriteName, pack->preshotSpriteSize);
    if (pack->advertise) {
      ShowAdvertiseRow(row);
      SetActive(row->oilButton.get(), false);
    } else {
      ShowPriceRow(row, row->oilButton.get(), row->oil.get(), pack->oil);
    }
  }, 0);
}

void UI_PurchaseCoin::UI_OnItemClick(UI_Shop_UILinker* row) {
  const GameData::CoinData* const* held = std::any_cast<const GameData::CoinData*>(&row->data);
  if (!held || !*held) return;
  const GameData::CoinData* pack = *held;
  // A priced pack has no payment step: the click goes no further.
  if (!pack->advertise) return;
  engine::Ref<UI_PurchaseCoin> self(this);
  const std::string sprite = pack->preshotSpriteName;
  const int take = pack->takeCoin;
  AdvertiseClick("ad_touch_coin", "get_coin_ad_1000", "rewardedVideo", [self, sprite, take] {
    GameData* data = GameData::instance.get();
    if (!data) return;
    data->coin.set_value(data->coin.value() + take);
    if (self) self->Close();
    UI_ProductPopup::Show(sprite, take);
  });
}
