// A staged part that fades the image on its object between a hidden and a
// shown colour; a fade always takes the full show or hide time.
#pragma once
#include "engine/canvas/Image.h"
#include "engine/math/Color.h"
#include "ui/MenuItem.h"

namespace Vantry::UI::MenuAnim {

class ItemImageTranformColor : public MenuItem {
 public:
  bool isShow = false;
  engine::Color hideColor{0, 0, 0, 0};
  float hideTime = 0.3f;
  engine::Color showColor{1, 1, 1, 1};
  float showTime = 0.3f;
  engine::Ref<engine::Image> thisImage;
  bool isChanging = false;

  template <class F>
  static void Declare(F& f) {
    f.field("isShow", &ItemImageTranformColor::isShow).field("hideColor", &ItemImageTranformColor::hideColor);
    f.field("hideTime", &ItemImageTranformColor::hideTime).field("showColor", &ItemImageTranformColor::showColor);
    f.field("showTime", &ItemImageTranformColor::showTime);
  }

  bool IsShow() const override { return isShow; }
  bool IsChanging() const override { return isChanging; }
  void Set_Show() override;
  void Set_Hide() override;
  engine::Routine Changing_Show(float delay, bool unScaleTime) override { return Change(true, delay, unScaleTime); }
  engine::Routine Changing_Hide(float delay, bool unScaleTime) override { return Change(false, delay, unScaleTime); }

 private:
  engine::Image* Img();
  engine::Routine Change(bool target, float delay, bool unScaleTime);
};

}  // namespace Vantry::UI::MenuAnim
