/*
 * Builds a pack's store identifiers and hands over its contents. Claim runs the whole path: Grant
 * credits the items through GiftDatabase::Claim inside PlayerPrefsTool::Save, then ShowRewards
 * presents the same list and finishes with actClaimDone. Because the credit comes before the
 * popup, the reward does not depend on the popup being shown or closed.
 */
#include "services/IAPPack.h"

#include "app/PlayerPrefsTool.h"
#include "menus/RewardIAPBox.h"
#include "services/platform/PlatformServices.h"

std::string TypePackIAPName(TypePackIAP type) {
  // Each name's position must equal its enum number; CoinShopPack_1, for example, is read from
  // index 8. Numbers outside the array come back as text.
  static const char* const names[] = {
      "None",           "BeginnerPack",   "FindBundle",     "ProBundle",      "UtralBundle",     "LegendaryBundle",
      "RemoveAds",      "BigRemoveAdsPack", "CoinShopPack_1", "CoinShopPack_2", "CoinShopPack_3", "CoinShopPack_4",
      "CoinShopPack_5", "CoinShopPack_6", "WeeklySale",     "PickOne_1",      "PickOne_2",       "PickOne_3",
      "PickOne_4",      "PickOne_5",      "PickOne_6",      "PickOne_7",      "ExtralBundle",    "RoyalPassPack"};
  int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : std::to_string(i);
}

std::string IAPPack::PackageId() {
  const nlohmann::json& doc = PlatformServices::Get().settings().document;
  auto store = doc.find("store");
  // The types are checked before each access because the JSON library throws on a wrong one. A
  // missing, non-text or empty id falls back to the default.
  if (store != doc.end() && store->is_object()) {
    auto id = store->find("packageId");
    if (id != store->end() && id->is_string() && !id->get<std::string>().empty()) return id->get<std::string>();
  }
  return DEFAULT_PACKAGE_ID;
}

// A package "p" and a short id "coin" give "p.coin.1".
std::string IAPPack::ProductIDOf(const std::string& shortID) { return PackageId() + "." + shortID + ".1"; }

// The parts join as "._sale.", so a product "p.coin.1" with idSale "2" gives "p.coin.1._sale.2".
std::string IAPPack::SaleID() const { return ProductID() + "." + "_sale" + "." + idSale; }

int IAPPack::GetAmount(GiftType itmName) const {
  // Returns the first match; amounts of repeated items are not added up.
  for (const auto& item : itemsResult)
    if (item.giftType == itmName) return item.reward.amount;
  return 0;
}

std::vector<GiftRewardShow> IAPPack::Grant() const {
  std::vector<GiftRewardShow> shown;
  // Packs gained by watching a video are reported with the placement "none", whatever reasonBuy
  // holds.
  Reason reason = typeBuy == TypeBuy::Video ? Reason::none : reasonBuy;
  for (const auto& item : itemsResult) {
    GiftDatabase::Claim(item.giftType, item.reward.amount, reason, item.reward.isUnlimited, true);
    GiftRewardShow show;
    show.type = item.giftType;
    show.amount = item.reward.amount;
    show.isUnlimited = item.reward.isUnlimited;
    shown.push_back(show);
  }
  return shown;
}

void IAPPack::ShowRewards(const std::vector<GiftRewardShow>& rewards, Action claimDone) {
  RewardIAPBox* box = RewardIAPBox::Setup2(rewards.size() > 1);
  if (!box) {
    // Without the box there is nothing to claim: the pack is granted all the same.
    if (claimDone) claimDone();
    return;
  }
  // The callback is captured by value, so it remains usable after ShowRewards has returned.
  box->Show(rewards, [claimDone] {
    if (claimDone) claimDone();
  });
}

void IAPPack::Claim(bool isIapInited) {
  (void)isIapInited;
  std::vector<GiftRewardShow> shown;
  // `shown` is filled inside the callback and read right after, so this relies on Save running the
  // callback before it returns.
  PlayerPrefsTool::Save([&] {
    shown = Grant();
    return true;
  });
  ShowRewards(shown, actClaimDone);
}
