// The helmet purchase screen: the game data's helmet offers.
#pragma once
#include "menus/UI_Purchase.h"

class UI_PurchaseHelmet : public UI_Purchase {
 public:
  template <class F>
  static void Declare(F& f) {
    UI_Purchase::Declare(f);
  }

 protected:
  std::string Title() const override { return "HELMET"; }
  std::string Offers() const override;
};
