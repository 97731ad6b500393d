#include "menus/UI_PurchaseUpgradePiece.h"

#include "app/PlayerPrefsTool.h"
#include "core/Localization.h"
#include "core/stringTool.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/scene/Content.h"
#include "menus/UI_Advertise.h"
#include "menus/UI_UpgradePieceGameMachine.h"
#include "services/IGAWorksHelper.h"

REGISTER_COMPONENT(UI_PurchaseUpgradePieceRow);
REGISTER_COMPONENT(UI_PurchaseUpgradePiece);

namespace {
void SetActive(const engine::Ref<engine::UIButton>& b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}
void SetActive(const engine::Ref<engine::UILabel>& l, bool on) {
  if (l) l->gameObject()->SetActive(on);
}
}  // namespace

UI_PurchaseUpgradePiece* UI_PurchaseUpgradePiece::Show(bool buyPopup) {
  auto* list = UI::Show<UI_PurchaseUpgradePiece>(nullptr);
  if (list) list->buyPopup = buyPopup;
  return list;
}

std::string UI_PurchaseUpgradePiece::ContentsText(const intMinMax& range) {
  if (range.min == range.max)
    return stringTool::Format(Localization::Get("{0} Piece"), {engine::NumberFormat::N0(range.min)});
  return stringTool::Format(Localization::Get("{0}~{1} Piece"),
                            {engine::NumberFormat::N0(range.min), engine::NumberFormat::N0(range.max)});
}

void UI_PurchaseUpgradePiece::Start() {
  GameData* data = GameData::instance.get();
  _advertise = data ? &data->oil_UpgradePieceAdvertise : nullptr;
  _advertiseText = Localization::Get("ADVERTISE");
  UpdateAdvertiseRefresh(true);
  if (UI_scrollViewHelper && data)
    UI_scrollViewHelper->Initialize(static_cast<int>(data->upgradePieceDatas.size()),
                                    [this](UIScrollViewHelperUILinker* row) { SetItem(row); }, 0);
}

void UI_PurchaseUpgradePiece::Update() {
  UI_BasicMonitor::Update();
  UpdateAdvertiseRefresh(false);
}

void UI_PurchaseUpgradePiece::UpdateAdvertiseRefresh(bool ignoreUpdate) {
  if (!_advertise) return;
  if (!ignoreUpdate) {
    // The timer's first update does not fire.
    if (!_refreshStarted) {
      _refreshStarted = true;
      return;
    }
    _refreshTimer += engine::Time::deltaTime();
    if (_refreshTimer < ADVERTISE_REFRESH_TIME) return;
    _refreshTimer = 0;
  }
  _advertise->UpdateDayTry();
  if (_advertise->dayTry() != _advertiseDayTry || _advertiseText.empty()) {
    _advertiseDayTry = _advertise->dayTry();
    _advertiseText = _advertiseDayTry == -1 ? Localization::Get("ADVERTISE")
                                                 : stringTool::Format(Localization::Get("ADVERTISE ({0})"),
                                                                      {std::to_string(_advertiseDayTry)});
  }
  _advertiseRefreshTime = _advertise->UpdateCharge() ? _advertise->viewTime() : std::string();
  if (!UI_scrollViewHelper) return;
  for (const UIScrollViewHelper::ItemBuffer& buffer : UI_scrollViewHelper->rows())
    if (auto* row = dynamic_cast<UI_PurchaseUpgradePieceRow*>(buffer.uiLinker); row && row->data && row->data->advertise)
      SetAdvertiseState(row);
}

void UI_PurchaseUpgradePiece::SetAdvertiseState(UI_PurchaseUpgradePieceRow* row) {
  const bool recharging = _advertise && _advertise->isDayTry() && !_advertiseRefreshTime.empty();
  if (row->advertiseButton) row->advertiseButton->set_isEnabled(!recharging);
  SetActive(row->advertise, !recharging);
  SetActive(row->advertiseTime, recharging);
  if (recharging) {
    if (row->advertiseTime) row->advertiseTime->set_text(_advertiseRefreshTime);
  } else if (row->advertise) {
    row->advertise->set_text(_advertiseText);
  }
}

void UI_PurchaseUpgradePiece::SetItem(UIScrollViewHelperUILinker* linker) {
  auto* row = dynamic_cast<UI_PurchaseUpgradePieceRow*>(linker);
  GameData* data = GameData::instance.get();
  if (!row || !data || row->itemIndex < 0 || row->itemIndex >= static_cast<int>(data->upgradePieceDatas.size())) return;
  const GameData::UpgradePieceData& box = data->upgradePieceDatas[static_cast<size_t>(row->itemIndex)];
  row->data = &box;
  if (row->title) row->title->set_text(Localization::Get(box.name));
  if (row->contents) row->contents->set_text(ContentsText(box.upgradePiece));
  if (row->image) {
    row->image->set_spriteName(box.preshotSpriteName);
    row->image->set_color(box.preshotSpriteColor);
  }
  if (box.advertise) {
    SetActive(row->advertiseButton, true);
    SetActive(row->coinButton, false);
    SetActive(row->oilButton, false);
    SetAdvertiseState(row);
    return;
  }
  SetActive(row->advertiseButton, false);
  const bool coin = box.coin > 0;
  SetActive(row->coinButton, coin);
  SetActive(row->oilButton, !coin);
  if (coin && row->coin) row->coin->set_text(engine::NumberFormat::N0(box.coin));
  if (!coin && row->oil) row->oil->set_text(engine::NumberFormat::N0(box.oil));
}

void UI_PurchaseUpgradePiece::OnItemButton() {
  engine::UIButton* button = engine::UIButton::current;
  UI_OnItemClick(button ? button->gameObject() : nullptr);
}

void UI_PurchaseUpgradePiece::UI_OnItemClick(engine::GameObject* go) {
  UI_PurchaseUpgradePieceRow* row = nullptr;
  for (engine::Transform* t = go ? go->transform() : nullptr; t && !row; t = t->parent())
    row = t->gameObject()->GetComponent<UI_PurchaseUpgradePieceRow>();
  if (!row || !row->data) return;
  const GameData::UpgradePieceData box = *row->data;
  IGAWorksHelper* retention = IGAWorksHelper::instance();
  if (box.advertise) {
    if (!_advertise || !_advertise->isDayTry()) return;
    if (retention) retention->AdbrixRetention("ad_touch_silverbox");
    engine::Ref<UI_PurchaseUpgradePiece> self(this);
    UI_Advertise::Show(UI_Advertise::Type::GoogleAdMob, "rewardedgatcha", false, [self, box](UI_Advertise::Result r) {
      UI_PurchaseUpgradePiece* list = self.get();
      if (r != UI_Advertise::Result::Complete || !list || UI::IsNullOrClose(list)) return;
      if (IGAWorksHelper* h = IGAWorksHelper::instance()) h->AdbrixRetention("get_piece_ad_silverbox");
      TimeItemData* advertise = list->_advertise;
      // The try is used in the same save as the pieces it paid for.
      list->Grant(box, [advertise](GameData&) {
        if (advertise) {
          advertise->set_value(0);
          advertise->set_dayTry(advertise->dayTry() - 1);
          advertise->UpdateAll();
        }
        return true;
      });
    });
    return;
  }
  const bool coin = box.coin >= 1;
  Grant(box, [coin, box, retention](GameData& data) {
    intItemData& balance = coin ? data.coin : data.oil;
    const int price = coin ? box.coin : box.oil;
    if (balance.value() < price) return false;
    if (!coin && retention) retention->AdbrixRetention("use_oil_buy_premiumbox");
    balance.set_value(balance.value() - price);
    if (retention) retention->AdbrixRetention("get_piece_premiumbox");
    data.SetRewardEvent("Upgrade piece first purchase");
    return true;
  });
}

void UI_PurchaseUpgradePiece::Grant(const GameData::UpgradePieceData& box, const std::function<bool(GameData&)>& pay) {
  GameData* data = GameData::instance.get();
  if (!data) return;
  const int count = box.upgradePiece.random();
  std::array<int, UI_UpgradePieceGameMachine::GROUP_COUNT> pieces{};
  bool paid = false;
  PlayerPrefsTool::Save([&] {
    if (!pay(*data)) return false;
    paid = true;
    GameData::GetRandomUpgradePieces(count, pieces);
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
