/*
 * Runs a pack list from a table: Start copies the table's packs, Fill draws one per row, and a
 * click grants the pack by advert or for oil. Rows and clicks both find their pack by itemIndex in
 * that copy, so the two agree while the list is open.
 */
#include "menus/UI_PurchaseCountPack.h"

#include "core/Localization.h"
#include "core/stringTool.h"
#include "engine/core/NumberFormat.h"
#include "ui/ShowTool.h"
#include "ui/UI_ProductPopup.h"

void UI_PurchaseCountPack::Start() {
  GameData* data = GameData::instance.get();
  // The table names a member of GameData, turned here into this instance's counter before the base
  // Start runs.
  if (data) _advertise = &(data->*_table->advertise);
  UI_AdvertisePurchase::Start();
  if (!data) return;
  _packs = _table->packs(*data);
  InitializeList(static_cast<int>(_packs.size()), [this](UI_Shop_UILinker* row) { Fill(row); }, 0);
}

void UI_PurchaseCountPack::Fill(UI_Shop_UILinker* row) {
  if (row->itemIndex < 0 || row->itemIndex >= static_cast<int>(_packs.size())) return;
  const Pack& pack = _packs[static_cast<size_t>(row->itemIndex)];
  // The key also marks the row as filled, which the click checks.
  row->data = pack.key;
  const std::string text = stringTool::Format(Localization::Get(_table->format), {engine::NumberFormat::N0(pack.take)});
  ShowTool::SetText(row->title.get(), text);
  ShowTool::SetText(row->contents.get(), text);
  SetPicture(row, pack.sprite, pack.size);
  if (pack.advertise) {
    ShowAdvertiseRow(row);
    ShowTool::Show(row->oilButton.get(), false);
  } else {
    ShowPriceRow(row, row->oilButton.get(), row->oil.get(), pack.oil);
  }
}

void UI_PurchaseCountPack::UI_OnItemClick(UI_Shop_UILinker* row) {
  // A row the list has not filled names no pack.
  if (!row->data.has_value() || row->itemIndex < 0 || row->itemIndex >= static_cast<int>(_packs.size())) return;
  const Pack pack = _packs[static_cast<size_t>(row->itemIndex)];
  engine::Ref<UI_PurchaseCountPack> self(this);
  // The advert may finish after its list is gone: the grant still reaches the running game data.
  auto add = _table->add;
  // Captures add and the pack by value, so that nothing is read through the screen, which is only
  // closed if it still exists.
  auto grant = [self, add, pack] {
    if (GameData* data = GameData::instance.get()) add(*data, pack.take);
    if (self) self->Close();
    UI_ProductPopup::Show(pack.sprite, pack.take);
  };
  if (pack.advertise) return AdvertiseClick(_table->touchEvent, _table->doneEvent, _table->subID, grant);
  GameData* data = GameData::instance.get();
  // Oil packs are paid and added inside PayPrice. A false result leaves the list open and shows no
  // product popup.
  if (!data || !PayPrice(data->oil, pack.oil, NOT_ENOUGH_OIL, [&] { add(*data, pack.take); })) return;
  Close();
  UI_ProductPopup::Show(pack.sprite, pack.take);
}
