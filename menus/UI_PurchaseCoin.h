// The coin list: coin packs for an advert or for oil (the top bar's coin counter opens it).
#pragma once
#include "menus/UI_PurchaseCountPack.h"

class UI_PurchaseCoin : public UI_PurchaseCountPack {
 public:
  UI_PurchaseCoin();

  template <class F>
  static void Declare(F& f) {
    UI_AdvertisePurchase::Declare(f);
  }
};
