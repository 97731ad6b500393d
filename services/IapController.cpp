/*
 * Carries a purchase from request to grant along two routes. A store purchase is only handed over
 * here; its grant waits for the store's success report, which is matched by product id against the
 * one pending store item and then against the catalogue. Packs paid in other ways are granted in
 * the call itself or from the video's reward callback. The store has to be set and to report ready
 * before the store route works; until then requests end in the fail box and prices fall back. The
 * success events go out after the grant, so listeners see the new balance.
 */
#include "services/IapController.h"

#include "app/GameController.h"
#include "app/GameEvent.h"
#include "app/GameUtils.h"
#include "app/PlayerPrefsTool.h"
#include "core/EventDispatcher.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/scene/Content.h"
#include "services/AdmobAds.h"
#include "services/AnalyticsController.h"
#include "services/UseProfile.h"
#include "services/platform/LocalAppStore.h"
#include "services/platform/PlatformServices.h"
#include "ui/ConfirmBox.h"
#include "ui/MoneyEffectController.h"

REGISTER_COMPONENT(IapController);

void IapController::SetStore(std::unique_ptr<AppStore> store) {
  store_ = std::move(store);
  // The callbacks hold a weak pointer to this small cell, not to the component. OnDestroy drops
  // the cell, after which lock() returns null and a late report does nothing. A second SetStore
  // reuses the same cell.
  if (!self_) self_ = std::make_shared<IapController*>(this);
  std::weak_ptr<IapController*> weak = self_;
  AppStore::Listener listener;
  listener.onReady = [weak] {
    if (auto s = weak.lock()) (*s)->OnInitialized();
  };
  listener.onPurchaseSucceeded = [weak](const std::string& id) {
    if (auto s = weak.lock()) (*s)->OnPurchaseSucceeded(id);
  };
  listener.onPurchaseFailed = [weak](const std::string& id, const std::string& reason) {
    if (auto s = weak.lock()) (*s)->OnPurchaseFailed(id, reason);
  };
  store_->Initialize(std::move(listener));
}

void IapController::Init() {
  // A store given earlier through SetStore is kept, and a repeated Init does not start it again.
  if (store_) return;
  SetStore(std::make_unique<LocalAppStore>(PlatformServices::Get().dataDir()));
}

void IapController::OnDestroy() { self_.reset(); }

void IapController::OnInitialized() {
  // On the first report this callback runs while isInited is still false; listeners of
  // IAP_INIT_DONE already find the service ready.
  if (onInitSuccess) onInitSuccess();
  isInited = true;
  EventDispatcher::EventDispatcher::Instance()->PostEvent(EventID::IAP_INIT_DONE);
}

IAPPack* IapController::GetPack(TypePackIAP type) const { return inappDatabase ? inappDatabase->GetPack(type) : nullptr; }

bool IapController::IsOnline() const { return PlatformServices::Get().reachability().IsReachable(); }

void IapController::OpenFailBox() {
  ConfirmBox* box = ConfirmBox::Setup();
  if (!box) {
    if (actBuyFault) actBuyFault();
    return;
  }
  // Copied, so the box runs the action that was set when the purchase failed, even if it is
  // replaced or this controller goes away before the player answers.
  Action fault = actBuyFault;
  box->AddMessageYes(FAIL_TITLE, FAIL_MESSAGE, [fault] {
    if (fault) fault();
  });
}

void IapController::BuyProduct(TypePackIAP typePack, const void* btnBuy) {
  (void)btnBuy;
  IAPPack* pack = GetPack(typePack);
  // Every check is made before the store hears of the purchase.
  if (!pack || !isInited || !store_ || !store_->Sells(pack->ProductID()) || !IsOnline()) {
    OpenFailBox();
    return;
  }
  try {
    // A normal return means only that the store took the request. The grant comes later through
    // OnPurchaseSucceeded.
    store_->Purchase(pack->ProductID());
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("Store: the purchase could not be handed over: ") + e.what());
  }
}

void IapController::BuyStoreItem(const std::string& productId, Action onSuccess) {
  if (!isInited || !store_ || !store_->Sells(productId) || !IsOnline()) {
    OpenFailBox();
    return;
  }
  // Noted before the hand-over, so that even a success reported from inside Purchase finds its
  // grant.
  storeItem_ = productId;
  storeItemGrant_ = std::move(onSuccess);
  try {
    store_->Purchase(productId);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("Store: the purchase could not be handed over: ") + e.what());
  }
}

void IapController::Announce(const std::string& firstParam, TypePackIAP type) {
  EventDispatcher::EventDispatcher* bus = EventDispatcher::EventDispatcher::Instance();
  // The first event carries text, the product id of a store purchase or else the pack's type name;
  // the second carries the enum value. Listeners have to any_cast to exactly these types.
  bus->PostEvent(EventID::BUY_PRODUCT_SUCCESS_FIRST, firstParam);
  bus->PostEvent(EventID::BUY_PRODUCT_SUCCESS, type);
}

void IapController::OnPurchaseSucceeded(const std::string& productId) {
  // An empty storeItem_ means nothing is pending, so it must not match an empty product id.
  if (!storeItem_.empty() && productId == storeItem_) {
    // The pending slot is emptied before the grant runs. A repeated report then cannot run it
    // twice, and a grant that itself calls BuyStoreItem does not have its new request wiped.
    Action grant = std::move(storeItemGrant_);
    storeItem_.clear();
    storeItemGrant_ = nullptr;
    if (grant) grant();
    if (store_) store_->Record("granted", {{"product", productId}});
    EventDispatcher::EventDispatcher::Instance()->PostEvent(EventID::BUY_PRODUCT_SUCCESS_FIRST, productId);
    AnalyticsController::LogBuyInapp(productId, "");
    return;
  }
  IAPPack* granted = nullptr;
  // The first match in list order wins. A pack answers to its plain product id at all times, but
  // to its sale id only while isSale is set.
  if (inappDatabase)
    for (auto& pack : inappDatabase->lstPacksInapp)
      if (pack.type != TypePackIAP::None &&
          (pack.ProductID() == productId || (pack.isSale && pack.SaleID() == productId))) {
        granted = &pack;
        break;
      }
  if (!granted) {
    // Paid for but unknown here: kept on record for a refund, never granted, never announced.
    engine::Debug::LogError("Store: the purchase of " + productId + " matches no pack; nothing is granted");
    if (store_) store_->Record("unknown_product", {{"product", productId}});
    return;
  }
  // Has to be in place before Claim, which opens the box whose claim runs it.
  granted->actClaimDone = actBuySuccess;
  granted->Claim(isInited);
  if (store_) store_->Record("granted", {{"product", productId}, {"pack", TypePackIAPName(granted->type)}});
  Announce(productId, granted->type);
  // Logs the pack's plain product id even when it was bought under its sale id.
  AnalyticsController::LogBuyInapp(granted->ProductID(), "");
  GameEvent::OnIAPSucsses message;
  GameUtils::RaiseMessage(message);
}

void IapController::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  (void)reason;  // the store has recorded it; nothing else changes
  // A failure of some other product leaves the pending item and its grant in place.
  if (productId == storeItem_) {
    storeItem_.clear();
    storeItemGrant_ = nullptr;
  }
}

void IapController::FlyUp(const std::string& text) {
  GameController* root = GameController::Instance();
  MoneyEffectController* effects = root ? root->moneyEffectController.get() : nullptr;
  if (!effects) return;
  engine::Vector2 at =
      engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
  effects->SpawnEffectText_FlyUp(engine::Vector3(at.x, at.y, 0), text, engine::Color::white(), true, false, nullptr);
}

void IapController::BuyProductNotInapp(TypePackIAP typePack) {
  IAPPack* pack = inappDatabase ? inappDatabase->GetPackNotInapp(typePack) : nullptr;
  if (!pack) return;
  const std::string name = TypePackIAPName(typePack);
  switch (pack->typeBuy) {
    case TypeBuy::Diamod:
      return;
    case TypeBuy::Video: {
      AdmobAds* ads = GameController::Ads();
      if (!ads) {
        FlyUp(NO_VIDEO_TEXT);
        return;
      }
      // The cell is made here too, since a video pack can be bought without a store ever having
      // been set.
      std::weak_ptr<IapController*> weak = self_ ? self_ : (self_ = std::make_shared<IapController*>(this));
      ads->ShowVideoReward(
          [weak, typePack, name] {
            auto s = weak.lock();
            // Looked up again by type once the video has paid off, so no pack pointer has to stay
            // valid while the ad plays.
            IAPPack* p = s && (*s)->inappDatabase ? (*s)->inappDatabase->GetPackNotInapp(typePack) : nullptr;
            if (!p) return;
            p->Claim(true);
            (*s)->Announce(name, typePack);
          },
          [weak] {
            if (auto s = weak.lock()) (*s)->FlyUp(NO_VIDEO_TEXT);
          },
          nullptr, VIDEO_PLACEMENT + pack->shortID);
      return;
    }
    case TypeBuy::Coin: {
      // A balance equal to the price is enough: at a price of 500, 499 coins are refused and 500
      // leave 0.
      if (UseProfile::Coin() < pack->price) {
        EventDispatcher::EventDispatcher::Instance()->PostEvent(EventID::NOT_ENOUGH_COIN_TO_BUY, typePack);
        return;
      }
      // The payment and the rewards are saved together, or neither is.
      std::vector<GiftRewardShow> shown;
      // The price goes through the gift route as a negative amount. Grant is used instead of Claim
      // because Claim opens a save of its own; the reward box waits until this save has ended.
      PlayerPrefsTool::Save([&] {
        GiftDatabase::Claim(GiftType::Coin, -pack->price, Reason::none, false, true);
        shown = pack->Grant();
        return true;
      });
      IAPPack::ShowRewards(shown, pack->actClaimDone);
      Announce(name, typePack);
      return;
    }
    default:
      pack->Claim(true);
      Announce(name, typePack);
      return;
  }
}

std::string IapController::GetPrice(const std::string& idIAPPack) const {
  if (!isInited || !store_ || !store_->Sells(idIAPPack)) return NO_PRICE;
  return store_->LocalizedPrice(idIAPPack);
}

std::string IapController::GetPrice(TypePackIAP typePack) const {
  IAPPack* pack = GetPack(typePack);
  if (!pack) return NO_PRICE;
  // "?" means that no store pack has this type. A known pack falls back to its authored price
  // while the store is not ready or does not sell it.
  if (!isInited || !store_ || !store_->Sells(pack->ProductID())) return pack->defaultPrice;
  return store_->LocalizedPrice(pack->ProductID());
}

std::string IapController::GetPriceSale(TypePackIAP typePack) const {
  IAPPack* pack = GetPack(typePack);
  if (!pack) return NO_PRICE;
  // The fallback is the ordinary default price; no discount is worked out from percentSale.
  if (!isInited || !store_ || !store_->Sells(pack->SaleID())) return pack->defaultPrice;
  return store_->LocalizedPrice(pack->SaleID());
}

int IapController::GetPriceNotInapp(TypePackIAP typePack) const {
  IAPPack* pack = inappDatabase ? inappDatabase->GetPackNotInapp(typePack) : nullptr;
  return pack ? pack->price : 0;
}
