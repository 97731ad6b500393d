// The purchase list of upgrade-piece boxes: one row per box of the game
// data, an advert box or a box priced in coins (or, with no coin price, in
// oil). Buying pays, draws how the box's pieces split over the four kinds and
// adds them in one save, then opens the slot machine that reveals the split.
#pragma once
#include <functional>
#include <string>

#include "app/GameData.h"
#include "menus/UI_AdvertisePurchase.h"

class UI_PurchaseUpgradePiece : public UI_AdvertisePurchase {
 public:
  bool buyPopup = true;

  // Opens the list over everything; the lobby's piece shortcut passes true,
  // the slot machine's try-again false.
  static UI_PurchaseUpgradePiece* Show(bool buyPopup);

  // The row's contents text: one count for a box of fixed size, else the range.
  static std::string ContentsText(const intMinMax& range);

  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_AdvertisePurchase::Declare(f);
  }

  // Buys the row's box.
  void UI_OnItemClick(UI_Shop_UILinker* row) override;

 private:
  void Fill(UI_Shop_UILinker* row);
  // Pays with `pay` (which may refuse), draws the split and adds it, all in
  // one save, then shows the machine and closes the list.
  void Grant(const GameData::UpgradePieceData& box, const std::function<bool(GameData&)>& pay);
};
