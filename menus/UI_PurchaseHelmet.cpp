#include "menus/UI_PurchaseHelmet.h"

#include "app/GameData.h"
#include "core/Localization.h"
#include "core/stringTool.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/Content.h"
#include "ui/UI_ProductPopup.h"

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
    const std::string text =
        stringTool::Format(Localization::Get("{0} Helmet"), {engine::NumberFormat::N0(pack->takeHelmet)});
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

void UI_PurchaseHelmet::UI_OnItemClick(UI_Shop_UILinker* row) {
  const GameData::PlayHelmetData* const* held = std::any_cast<const GameData::PlayHelmetData*>(&row->data);
  if (!held || !*held) return;
  const GameData::PlayHelmetData* pack = *held;
  // A priced pack has no payment step: the click goes no further.
  if (!pack->advertise) return;
  engine::Ref<UI_PurchaseHelmet> self(this);
  const std::string sprite = pack->preshotSpriteName;
  const int take = pack->takeHelmet;
  AdvertiseClick("ad_touch_helmet", "get_helmet_ad_4", "", [self, sprite, take] {
    GameData* data = GameData::instance.get();
    if (!data) return;
    data->helmet.set_value(data->helmet.value() + take);
    if (self) self->Close();
    UI_ProductPopup::Show(sprite, take);
  });
}
