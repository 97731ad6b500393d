// The oil list: the oil packs offered at the player's level, an advert pack and
// store-priced packs, which the app store sells through its purchase box.
#pragma once
#include "menus/UI_AdvertisePurchase.h"

class IapController;

class UI_PurchaseOil : public UI_AdvertisePurchase {
 public:

  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_AdvertisePurchase::Declare(f);
  }

 protected:
  void UI_OnItemClick(UI_Shop_UILinker* row) override;

 private:
  static IapController* Store();
};
