// The coin list: coin packs priced in oil (the top bar's coin counter opens it).
#pragma once
#include "menus/UI_AdvertisePurchase.h"

class UI_PurchaseCoin : public UI_AdvertisePurchase {
 public:

  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_AdvertisePurchase::Declare(f);
  }

 protected:
  void UI_OnItemClick(UI_Shop_UILinker* row) override;
};
