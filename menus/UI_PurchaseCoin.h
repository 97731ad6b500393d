// The coin purchase screen: the game data's coin offers.
#pragma once
#include "menus/UI_Purchase.h"

class UI_PurchaseCoin : public UI_Purchase {
 public:
  template <class F>
  static void Declare(F& f) {
    UI_Purchase::Declare(f);
  }

 protected:
  std::string Title() const override { return "COIN"; }
  std::string Offers() const override;
};
