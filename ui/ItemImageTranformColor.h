// A staged part that fades the image on its object between a hidden and a
// shown colour; a fade always takes the full show or hide time.
#pragma once
#include "engine/canvas/Image.h"
#include "engine/math/Color.h"
#include "ui/MenuItem.h"

namespace Vantry::UI::MenuAnim {

class ItemImageTranformColor : public MenuItem {
 public:
  engine::Color hideColor{0, 0, 0, 0};
  float hideTime = 0.3f;
  engine::Color showColor{1, 1, 1, 1};
  float showTime = 0.3f;
  engine::Ref<engine::Image> thisImage;

  template <class F>
  static void Declare(F& f) {
    f.field("isShow", &ItemImageTranformColor::isShow).field("hideColor", &ItemImageTranformColor::hideColor);
    f.field("hideTime", &ItemImageTranformColor::hideTime).field("showColor", &ItemImageTranformColor::showColor);
    f.field("showTime", &ItemImageTranformColor::showTime);
  }

  void Set_Show() override;
  void Set_Hide() override;

 private:
  engine::Image* Img();
  engine::Routine Change(bool target, float delay, bool unScaleTime) override;
};

}  // namespace Vantry::UI::MenuAnim
