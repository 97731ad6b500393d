// The helmet list: race helmets for an advert or for oil.
#pragma once
#include "menus/UI_PurchaseCountPack.h"

class UI_PurchaseHelmet : public UI_PurchaseCountPack {
 public:
  UI_PurchaseHelmet();

  template <class F>
  static void Declare(F& f) {
    UI_AdvertisePurchase::Declare(f);
  }
};
