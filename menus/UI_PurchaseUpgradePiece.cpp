/*
 * Sells boxes of upgrade pieces for an advert, coins or oil. Fill ties each row to a box in the
 * game data, and a click passes Grant a payment step that suits the box. Grant runs that step,
 * draws the split and adds the pieces within one save. It then hands the same split to the slot
 * machine, so what is revealed is what was already added.
 */
#include "menus/UI_PurchaseUpgradePiece.h"

#include "app/PlayerPrefsTool.h"
#include "core/Localization.h"
#include "core/stringTool.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/Content.h"
#include "menus/UI_UpgradePieceGameMachine.h"
#include "ui/ShowTool.h"

REGISTER_COMPONENT(UI_PurchaseUpgradePiece);

UI_PurchaseUpgradePiece* UI_PurchaseUpgradePiece::Show(bool buyPopup) {
  auto* list = UI::Show<UI_PurchaseUpgradePiece>(nullptr);
  // Set only after UI::Show returns, so code that runs inside that call still sees the default,
  // true.
  if (list) list->buyPopup = buyPopup;
  return list;
}

std::string UI_PurchaseUpgradePiece::ContentsText(const intMinMax& range) {
  // A range of 5 to 5 gives a single count, while 10 to 20 names both ends.
  if (range.min == range.max)
    return stringTool::Format(Localization::Get("{0} Piece"), {engine::NumberFormat::N0(range.min)});
  return stringTool::Format(Localization::Get("{0}~{1} Piece"),
                            {engine::NumberFormat::N0(range.min), engine::NumberFormat::N0(range.max)});
}

void UI_PurchaseUpgradePiece::Start() {
  GameData* data = GameData::instance.get();
  if (data) _advertise = &data->oil_UpgradePieceAdvertise;
  UI_AdvertisePurchase::Start();
  if (data) InitializeList(static_cast<int>(data->upgradePieceDatas.size()), [this](UI_Shop_UILinker* row) { Fill(row); }, 0);
}

void UI_PurchaseUpgradePiece::Fill(UI_Shop_UILinker* row) {
  GameData* data = GameData::instance.get();
  if (!data || row->itemIndex < 0 || row->itemIndex >= static_cast<int>(data->upgradePieceDatas.size())) return;
  const GameData::UpgradePieceData& box = data->upgradePieceDatas[static_cast<size_t>(row->itemIndex)];
  // Points into the game data's vector and is typed as pointer to const, which the click's cast
  // has to match exactly.
  row->data = &box;
  ShowTool::SetText(row->title.get(), Localization::Get(box.name));
  ShowTool::SetText(row->contents.get(), ContentsText(box.upgradePiece));
  if (row->image) {
    row->image->set_spriteName(box.preshotSpriteName);
    row->image->set_color(box.preshotSpriteColor);
  }
  if (box.advertise) {
    ShowAdvertiseRow(row);
    ShowTool::Show(row->coinButton.get(), false);
    ShowTool::Show(row->oilButton.get(), false);
    return;
  }
  const bool coin = box.coin > 0;
  // Rows are reused, so the button of the other currency is hidden explicitly. A box with no coin
  // price always takes the oil branch.
  ShowTool::Show(coin ? row->oilButton.get() : row->coinButton.get(), false);
  if (coin)
    ShowPriceRow(row, row->coinButton.get(), row->coin.get(), box.coin);
  else
    ShowPriceRow(row, row->oilButton.get(), row->oil.get(), box.oil);
}

void UI_PurchaseUpgradePiece::UI_OnItemClick(UI_Shop_UILinker* row) {
  const GameData::UpgradePieceData* const* held = std::any_cast<const GameData::UpgradePieceData*>(&row->data);
  if (!held || !*held) return;
  // Copied because the advert callback can run long after this click returns.
  const GameData::UpgradePieceData box = **held;
  if (box.advertise) {
    engine::Ref<UI_PurchaseUpgradePiece> self(this);
    // The base uses the try in the same save as the pieces it pays for.
    AdvertiseClick("ad_touch_silverbox", "get_piece_ad_silverbox", "rewardedgatcha", [self, box] {
      // The pieces are granted only while the list is still open. The payment step just agrees, as
      // an advert box has no price to deduct.
      if (UI_PurchaseUpgradePiece* list = self.get(); list && !UI::IsNullOrClose(list))
        list->Grant(box, [](GameData&) { return true; });
    });
    return;
  }
  const bool coin = box.coin >= 1;
  Grant(box, [coin, box](GameData& data) {
    intItemData& balance = coin ? data.coin : data.oil;
    const int price = coin ? box.coin : box.oil;
    // Checked before anything changes, so a refusal leaves the balances as they were. A balance
    // equal to the price is enough: 100 buys at 100, 99 does not.
    if (balance.value() < price) return false;
    if (!coin) Retention("use_oil_buy_premiumbox");
    balance.set_value(balance.value() - price);
    Retention("get_piece_premiumbox");
    data.SetRewardEvent("Upgrade piece first purchase");
    return true;
  });
}

void UI_PurchaseUpgradePiece::Grant(const GameData::UpgradePieceData& box, const std::function<bool(GameData&)>& pay) {
  GameData* data = GameData::instance.get();
  if (!data) return;
  // Drawn once, since the split and the slot machine must both work from the same total.
  const int count = box.upgradePiece.random();
  std::array<int, UI_UpgradePieceGameMachine::GROUP_COUNT> pieces{};
  // Carries the outcome out of the save callback, so that a refused payment leaves the list open
  // and starts no machine.
  bool paid = false;
  PlayerPrefsTool::Save([&] {
    if (!pay(*data)) return false;
    paid = true;
    GameData::GetRandomUpgradePieces(count, pieces);
    // The order ties each index of the split to a balance: a split of 3, 0, 2, 1 adds 3 speed, 2
    // curve and 1 brake pieces. It must list a counter for every group, or the loop would index
    // past its end.
    intItemData* counters[] = {&data->upgradeSpeedPiece, &data->upgradeTorquePiece, &data->upgradeCurvePiece,
                               &data->upgradeBrakePiece};
    for (size_t k = 0; k < pieces.size(); ++k)
      if (pieces[k] > 0) counters[k]->set_value(counters[k]->value() + pieces[k]);
    return true;
  });
  if (!paid) return;
  UI_UpgradePieceGameMachine::Show(count, pieces);
  Close();
}
