// A staged part that only switches its object on or off once its delay has passed.
#pragma once
#include "ui/MenuItem.h"

namespace Vantry::UI::MenuAnim {

class ItemActive : public MenuItem {
 public:
  template <class F>
  static void Declare(F& f) {
    f.field("isShow", &ItemActive::isShow);
  }

  void Set_Show() override;
  void Set_Hide() override;

 private:
  engine::Routine Change(bool target, float delay, bool unScaleTime) override;
};

}  // namespace Vantry::UI::MenuAnim
