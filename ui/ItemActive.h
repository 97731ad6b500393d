// A staged part that only switches its object on or off once its delay has passed.
#pragma once
#include "ui/MenuItem.h"

namespace Vantry::UI::MenuAnim {

class ItemActive : public MenuItem {
 public:
  bool isShow = false;
  bool isChanging = false;

  template <class F>
  static void Declare(F& f) {
    f.field("isShow", &ItemActive::isShow);
  }

  bool IsShow() const override { return isShow; }
  bool IsChanging() const override { return isChanging; }
  void Set_Show() override;
  void Set_Hide() override;
  engine::Routine Changing_Show(float delay, bool unScaleTime) override { return Change(true, delay, unScaleTime); }
  engine::Routine Changing_Hide(float delay, bool unScaleTime) override { return Change(false, delay, unScaleTime); }

 private:
  engine::Routine Change(bool target, float delay, bool unScaleTime);
};

}  // namespace Vantry::UI::MenuAnim
