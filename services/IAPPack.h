// One purchase pack of the publisher's catalogue: what it grants, how it is
// paid (through the store, or with coins, a video or for nothing), its store
// product id and its sale settings. Granting a pack credits every reward in
// one save and opens the purchase reward box.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/Sprite.h"
#include "engine/core/Ref.h"
#include "services/GiftDatabase.h"
#include "services/SegmentBlocks.h"  // TypePackIAP

// The member name ("WeeklySale"); the number as text outside the enumeration.
std::string TypePackIAPName(TypePackIAP type);

// How a pack is paid.
enum class TypeBuy : int { Inapp = 0, Diamod = 1, Video = 2, Coin = 3, Free = 4, Event = 5, Limited = 6, SpecialVideo = 7 };

enum class TypeOffer : int { None = 0, LimitedOffer = 1, MostPopular = 2, BestPrice = 3 };

// The store's kind of product.
enum class ProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// The badge of an offer.
struct OfferData {
  TypeOffer type = TypeOffer::None;
  std::string detail;
  engine::Ref<engine::Sprite> icon;
  template <class F>
  static void Declare(F& f) {
    f.field("type", &OfferData::type).field("detail", &OfferData::detail).field("icon", &OfferData::icon);
  }
};

// One entry of a pack's rewards: the reward kind and its amount.
struct IAPPackItem {
  GiftType giftType = GiftType::None;
  RewardRandom reward;
  template <class F>
  static void Declare(F& f) {
    f.field("giftType", &IAPPackItem::giftType).field("reward", &IAPPackItem::reward);
  }
};

class IAPPack {
 public:
  using Action = std::function<void()>;
  static constexpr const char* SALE = "sale";
  // The application's package id when services.json sets none ("store": {"packageId": ...}).
  static constexpr const char* DEFAULT_PACKAGE_ID = "com.quindle.motorbike";

  std::string namePack;
  std::string tittle;
  engine::Ref<engine::Sprite> icon;
  OfferData offerData;
  bool isHasInShopSugget = false;
  TypePackIAP type = TypePackIAP::None;
  ProductType productType = ProductType::Consumable;
  TypeBuy typeBuy = TypeBuy::Inapp;
  int price = 0;
  std::string defaultPrice;
  std::string shortID;
  bool isSale = false;
  std::string idSale;
  float percentSale = 0;
  // The rewards, in their authored order; one entry per reward kind.
  std::vector<IAPPackItem> itemsResult;
  Reason reasonBuy = Reason::none;
  // Runs when the player claims the reward box.
  Action actClaimDone;

  template <class F>
  static void Declare(F& f) {
    f.field("namePack", &IAPPack::namePack).field("tittle", &IAPPack::tittle).field("icon", &IAPPack::icon);
    f.field("offerData", &IAPPack::offerData).field("isHasInShopSugget", &IAPPack::isHasInShopSugget);
    f.field("type", &IAPPack::type).field("productType", &IAPPack::productType).field("typeBuy", &IAPPack::typeBuy);
    f.field("price", &IAPPack::price).field("defaultPrice", &IAPPack::defaultPrice).field("shortID", &IAPPack::shortID);
    f.field("isSale", &IAPPack::isSale).field("idSale", &IAPPack::idSale).field("percentSale", &IAPPack::percentSale);
    f.field("itemsResult", &IAPPack::itemsResult).field("reasonBuy", &IAPPack::reasonBuy);
  }

  // The package id of this build.
  static std::string PackageId();
  // package id + "." + shortID + ".1"
  std::string ProductID() const { return ProductIDOf(shortID); }
  // The store's product id of a short id.
  static std::string ProductIDOf(const std::string& shortID);
  // ProductID + "." + "_sale" + "." + idSale: the product of the pack on sale.
  std::string SaleID() const;
  bool isNotInappPack() const { return typeBuy != TypeBuy::Inapp; }
  // The amount of that reward kind in the pack; 0 when it has none.
  int GetAmount(GiftType itmName) const;
  // Grants the pack: every reward in one save transaction, then the purchase
  // reward box (its small-reward flag on for more than one reward), whose
  // claim runs actClaimDone. The argument plays no part.
  void Claim(bool isIapInited);
  // The rewards alone, as the box shows them; for a caller that already holds a save open.
  std::vector<GiftRewardShow> Grant() const;
  static void ShowRewards(const std::vector<GiftRewardShow>& rewards, Action claimDone);
};
