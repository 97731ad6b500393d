// The purchase list of upgrade-piece boxes: one row per box of the game
// data, an advert box or a box priced in coins (or, with no coin price, in
// oil). Buying pays, draws how the box's pieces split over the four kinds and
// adds them in one save, then opens the slot machine that reveals the split.
#pragma once
#include <array>
#include <string>

#include "app/GameData.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UIScrollViewHelper.h"
#include "ui/UIScrollViewHelperUILinker.h"
#include "ui/UI_BasicMonitor.h"

class TimeItemData;

// One row of the list: the box it shows and its widgets.
class UI_PurchaseUpgradePieceRow : public UIScrollViewHelperUILinker {
 public:
  const GameData::UpgradePieceData* data = nullptr;
  engine::Ref<engine::UILabel> title, contents;
  engine::Ref<engine::UISprite> image;
  engine::Ref<engine::UIButton> advertiseButton, coinButton, oilButton;
  engine::Ref<engine::UILabel> advertise, advertiseTime, coin, oil;

  template <class F>
  static void Declare(F& f) {
    UIScrollViewHelperUILinker::Declare(f);
    f.field("title", &UI_PurchaseUpgradePieceRow::title).field("contents", &UI_PurchaseUpgradePieceRow::contents);
    f.field("image", &UI_PurchaseUpgradePieceRow::image);
    f.field("advertiseButton", &UI_PurchaseUpgradePieceRow::advertiseButton);
    f.field("coinButton", &UI_PurchaseUpgradePieceRow::coinButton);
    f.field("oilButton", &UI_PurchaseUpgradePieceRow::oilButton);
    f.field("advertise", &UI_PurchaseUpgradePieceRow::advertise);
    f.field("advertiseTime", &UI_PurchaseUpgradePieceRow::advertiseTime);
    f.field("coin", &UI_PurchaseUpgradePieceRow::coin).field("oil", &UI_PurchaseUpgradePieceRow::oil);
  }
};

class UI_PurchaseUpgradePiece : public UI_BasicMonitor {
 public:
  static constexpr float ADVERTISE_REFRESH_TIME = 0.5f;

  engine::Ref<UIScrollViewHelper> UI_scrollViewHelper;
  bool buyPopup = true;
  // The advert counter the coin, oil and piece lists share.
  TimeItemData* _advertise = nullptr;
  int _advertiseDayTry = -1;
  std::string _advertiseText;
  // The recharge countdown, empty while not recharging.
  std::string _advertiseRefreshTime;

  // Opens the list over everything; the lobby's piece shortcut passes true,
  // the slot machine's try-again false.
  static UI_PurchaseUpgradePiece* Show(bool buyPopup);

  // The row's contents text: one count for a box of fixed size, else the range.
  static std::string ContentsText(const intMinMax& range);
  void OnBack() override { Close(); }
  // Buys the box of the row that holds `row` (or is it).
  void UI_OnItemClick(engine::GameObject* row);
  // Refreshes the advert label and countdown; unless `ignoreUpdate`, only when the 0.5 s timer fires.
  void UpdateAdvertiseRefresh(bool ignoreUpdate);

  void Start() override;
  void Update() override;

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("UI_scrollViewHelper", &UI_PurchaseUpgradePiece::UI_scrollViewHelper);
    f.method("UI_OnItemClick", &UI_PurchaseUpgradePiece::OnItemButton);
  }

 private:
  void OnItemButton();
  void SetItem(UIScrollViewHelperUILinker* linker);
  void SetAdvertiseState(UI_PurchaseUpgradePieceRow* row);
  // Pays with `pay` (which may refuse), draws the split and adds it, all in
  // one save, then shows the machine and closes the list.
  void Grant(const GameData::UpgradePieceData& box, const std::function<bool(GameData&)>& pay);
  std::string _pieceFormat, _rangeFormat;
  float _refreshTimer = 0;
  bool _refreshStarted = false;
};
