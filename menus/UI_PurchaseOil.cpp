/*
 * Lists the oil packs and grants them, either after an advert or through the app store. Start
 * builds the offered packs and readies the store, and each row then keeps a pointer to its pack
 * for the click to use. Both ways of buying end in the same grant, which saves the oil, closes the
 * list and shows the product.
 */
#include "menus/UI_PurchaseOil.h"

#include "app/GameController.h"
#include "app/GameData.h"
#include "app/PlayerPrefsTool.h"
#include "core/Localization.h"
#include "core/stringTool.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/Content.h"
#include "services/IAPPack.h"
#include "services/IapController.h"
#include "ui/ShowTool.h"
#include "ui/UI_ProductPopup.h"

REGISTER_COMPONENT(UI_PurchaseOil);

void UI_PurchaseOil::Start() {
  GameData* data = GameData::instance.get();
  if (data) _advertise = &data->oil_UpgradePieceAdvertise;
  UI_AdvertisePurchase::Start();
  if (!data) return;
  // Must come before the list is sized, since the row count and the rows both read showOilDatas.
  data->BuildShowOilDatas();
  // The store answers a frame after it starts, in time for the first click.
  if (IapController* store = Store()) store->Init();
  InitializeList(static_cast<int>(data->showOilDatas.size()), [this](UI_Shop_UILinker* row) {
    GameData* d = GameData::instance.get();
    if (!d || row->itemIndex < 0 || row->itemIndex >= static_cast<int>(d->showOilDatas.size())) return;
    GameData::OilData* pack = d->showOilDatas[static_cast<size_t>(row->itemIndex)];
    row->data = pack;
    ShowTool::Show(row->specialBadge.get(), pack->specialBadge);
    if (row->frameSprite) row->frameSprite->set_color(pack->frameColor);
    // A pack's own title is used as it stands. Without one, the title is built from the oil
    // amount, and it also serves as the contents when those are empty.
    const std::string title = !pack->title.empty()
                                  ? pack->title
                                  : stringTool::Format(Localization::Get("{0} Oil"), {engine::NumberFormat::N0(pack->takeOil)});
    ShowTool::SetText(row->title.get(), title);
    ShowTool::SetText(row->contents.get(),
                      pack->contents.empty() ? title : stringTool::Format(pack->contents, {Localization::Get("Oil")}));
    SetPicture(row, pack->preshotSpriteName, pack->preshotSpriteSize);
    if (pack->advertise) {
      ShowAdvertiseRow(row);
      ShowTool::Show(row->cashButton.get(), false);
      return;
    }
    ShowTool::Show(row->advertiseButton.get(), false);
    // A reused row may still carry an advert row's updater, so a store-priced row drops it.
    row->onUpdateAdvertise = nullptr;
    ShowTool::Show(row->cashButton.get(), true);
    // The store's price text of the pack: none in this build, so only the tries part shows.
    const std::string* price = d->inappPurchaseData.GetPrice(pack->googleInappBillingItem);
    std::string text = price ? *price : std::string();
    // A maxTry of -1 means no limit and shows no count. With a maxTry of 5 and 3 tries left, \"
    // (3)\" is added.
    if (pack->maxTry != -1) text += " (" + std::to_string(pack->try_) + ")";
    ShowTool::SetText(row->cash.get(), text);
  }, 0);
}

void UI_PurchaseOil::UI_OnItemClick(UI_Shop_UILinker* row) {
  // The cast must name exactly the pointer type the row stored. An unfilled row gives null here
  // and the click does nothing.
  GameData::OilData* const* held = std::any_cast<GameData::OilData*>(&row->data);
  if (!held || !*held) return;
  GameData::OilData* pack = *held;
  engine::Ref<UI_PurchaseOil> self(this);
  // Looks the game data up again when it runs, because an advert or a store purchase can finish
  // later. The list may be gone by then, so only its closing depends on self.
  auto grant = [self, pack] {
    GameData* data = GameData::instance.get();
    if (!data) return;
    // The oil and the pack's own bookkeeping change within one save.
    PlayerPrefsTool::Save([&] {
      data->oil.set_value(data->oil.value() + pack->takeOil);
      GameData::TakeOil(*pack);
      return true;
    });
    data->SaveOil();
    if (self) self->Close();
    UI_ProductPopup::Show(pack->preshotSpriteName, pack->takeOil);
  };
  if (!pack->advertise) {
    // Priced in store money: bought through the store's own purchase box.
    IapController* store = Store();
    // Nothing is bought without a store item, without a store, or when a limited pack has run out:
    // maxTry 5 with try_ 0 stops here, while maxTry -1 passes whatever try_ holds.
    if (pack->googleInappBillingItem.empty() || (pack->maxTry != -1 && pack->try_ <= 0) || !store) return;
    store->BuyStoreItem(IAPPack::ProductIDOf(pack->googleInappBillingItem), grant);
    return;
  }
  AdvertiseClick("ad_touch_oil", "get_oil_ad_10", "rewardedVideo", grant);
}

// Null when there is no game controller or it holds no store, so callers check the result.
IapController* UI_PurchaseOil::Store() {
  GameController* root = GameController::Instance();
  return root ? root->iapController.get() : nullptr;
}
