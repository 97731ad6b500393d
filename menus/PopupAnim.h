// The lobby's intro animation: a canvas popup shown when the lobby starts,
// whose staged parts slide in (its show and hide are the popup base's).
#pragma once
#include "ui/PopupBase.h"

class PopupAnim : public PopupBase {
 public:
  template <class F>
  static void Declare(F& f) {
    PopupBase::Declare(f);
  }
};

// The shop's intro animation, shown when the shop starts.
class PopupAnimShop : public PopupBase {
 public:
  template <class F>
  static void Declare(F& f) {
    PopupBase::Declare(f);
  }
};
