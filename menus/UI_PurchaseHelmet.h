// The helmet list: race helmets for an advert or for oil.
#pragma once
#include "menus/UI_AdvertisePurchase.h"

class UI_PurchaseHelmet : public UI_AdvertisePurchase {
 public:

  void Start() override;

  template <class F>
  static void Declare(F& f) {
    UI_AdvertisePurchase::Declare(f);
  }

 protected:
  void UI_OnItemClick(UI_Shop_UILinker* row) override;
};
