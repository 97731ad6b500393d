// The purchase service: buys the catalogue's packs through the app store (the
// local test store here) or with coins, a video or for nothing, grants them
// and announces it on the event bus. The application root holds it; the oil
// list starts it to sell its store-priced oil packs (BuyStoreItem), and
// nothing in the game buys the catalogue's packs through it.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "services/IAPDatabase.h"
#include "services/platform/AppStore.h"

class IapController : public engine::Component {
 public:
  using Action = std::function<void()>;
  using InitSuccess = std::function<void()>;

  static constexpr const char* FAIL_TITLE = "Notification";
  static constexpr const char* FAIL_MESSAGE = "Error! Purchase Fail";
  static constexpr const char* NO_VIDEO_TEXT = "No video at the moment!";
  static constexpr const char* VIDEO_PLACEMENT = "video_in_shop_";
  static constexpr const char* NO_PRICE = "?";

  engine::Ref<IAPDatabase> inappDatabase;
  bool isInited = false;
  InitSuccess onInitSuccess;

  template <class F>
  static void Declare(F& f) {
    f.field("inappDatabase", &IapController::inappDatabase);
  }

  void set_ActBuySuccess(Action a) { actBuySuccess = std::move(a); }
  void set_ActBuyFault(Action a) { actBuyFault = std::move(a); }

  // Starts the store (the data folder's test store unless one was given).
  void Init();
  void SetStore(std::unique_ptr<AppStore> store);
  AppStore* store() const { return store_.get(); }

  void BuyProduct(TypePackIAP typePack, const void* btnBuy);
  void BuyProductNotInapp(TypePackIAP typePack);
  // Buys a store product that no pack of the catalogue is (an oil pack of the
  // oil list) after the same checks as BuyProduct; onSuccess runs once when
  // the store reports that product bought. A purchase not answered yet is
  // replaced by a later one.
  void BuyStoreItem(const std::string& productId, Action onSuccess);

  std::string GetPrice(const std::string& idIAPPack) const;
  std::string GetPrice(TypePackIAP typePack) const;
  std::string GetPriceSale(TypePackIAP typePack) const;
  int GetPriceNotInapp(TypePackIAP typePack) const;

  // The store's reports.
  void OnInitialized();
  void OnPurchaseSucceeded(const std::string& productId);
  void OnPurchaseFailed(const std::string& productId, const std::string& reason);

  void OnDestroy() override;

 private:
  IAPPack* GetPack(TypePackIAP type) const;
  bool IsOnline() const;
  void OpenFailBox();
  // The success events, once the pack is granted.
  void Announce(const std::string& firstParam, TypePackIAP type);
  void FlyUp(const std::string& text);

  Action actBuySuccess;
  Action actBuyFault;
  std::string storeItem_;
  Action storeItemGrant_;
  std::unique_ptr<AppStore> store_;
  // Callbacks handed to the store and the ad wrapper check it, so none
  // reaches a controller that is gone.
  std::shared_ptr<IapController*> self_;
};
