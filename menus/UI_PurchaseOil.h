// The oil purchase screen: the game data's oil offers.
#pragma once
#include "menus/UI_Purchase.h"

class UI_PurchaseOil : public UI_Purchase {
 public:
  template <class F>
  static void Declare(F& f) {
    UI_Purchase::Declare(f);
  }

 protected:
  std::string Title() const override { return "OIL"; }
  std::string Offers() const override;
};
