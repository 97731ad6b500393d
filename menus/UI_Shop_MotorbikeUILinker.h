// A motorbike row of the shop's sliding list (and the stat panel of the
// motorbike status screen): the bike's name, build, class, stat bars with
// their values, picture, page marks, badges, level lock and buy buttons.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "ui/UIScrollViewHelperUILinker.h"

// Holds references only: the screen that fills the row writes the texts, bars and visibility, and
// adds the click handlers. In the shop's list one row stands for a group of three motorbikes and
// starts on the first, so row 1 covers bikes 3 to 5 and opens on bike 3.
class UI_Shop_MotorbikeUILinker : public UIScrollViewHelperUILinker {
 public:
  engine::Ref<engine::GameObject> select, newBadge, hitBadge, newHitBadge;
  engine::Ref<engine::UILabel> title, contents;
  engine::Ref<engine::GameObject> level;
  engine::Ref<engine::UILabel> levelLabel;
  engine::Ref<engine::UIButton> imageButton;
  engine::Ref<engine::UISprite> image;
  // Sized to three up front, matching the three bikes a shop row groups, so indexes 0 to 2 exist
  // before anything is assigned.
  std::vector<engine::Ref<engine::Transform>> pageNumbers = std::vector<engine::Ref<engine::Transform>>(3);
  engine::Ref<engine::UISprite> classGuide;
  engine::Ref<engine::UILabel> class_;
  engine::Ref<engine::GameObject> lock_;
  // The shop sets speed to the bike's speed divided by UI_Shop::MAX_SPEED, a fraction from 0 to 1,
  // not the raw figure.
  engine::Ref<engine::UISlider> speedItem, speedUpgrade, speed;
  engine::Ref<engine::UILabel> speedValue, speedUnit;
  engine::Ref<engine::UISlider> torqueItem, torqueUpgrade, torque;
  engine::Ref<engine::UILabel> torqueValue;
  engine::Ref<engine::UISlider> curveItem, curveUpgrade, curve;
  // In the shop this shows the bike's curve divided by UI_Shop::SHOW_CURVE_DIV, so it agrees with
  // the handling upgrade row at level 0.
  engine::Ref<engine::UILabel> curveValue;
  engine::Ref<engine::UISlider> brakeItem, brakeUpgrade, brake;
  engine::Ref<engine::UILabel> brakeValue;
  engine::Ref<engine::UIButton> selectButton, advertiseButton, coinButton;
  engine::Ref<engine::GameObject> coinIcon;
  engine::Ref<engine::UILabel> coin;
  // Stays hidden in the shop's motorbike rows, as a bike there is bought with coins or videos.
  engine::Ref<engine::UIButton> oilButton;
  engine::Ref<engine::GameObject> oilIcon;
  engine::Ref<engine::UILabel> oil;
  engine::Ref<engine::UIButton> freeButton;
  // Shown once the bike is owned, when coinButton is hidden; a purchase has to refresh both.
  engine::Ref<engine::GameObject> purchaseProduct;

  template <class F>
  static void Declare(F& f) {
    // The base row's fields are declared first; a field added to this class needs its own entry
    // below to reach f.
    UIScrollViewHelperUILinker::Declare(f);
    using T = UI_Shop_MotorbikeUILinker;
    f.field("select", &T::select).field("newBadge", &T::newBadge).field("hitBadge", &T::hitBadge);
    f.field("newHitBadge", &T::newHitBadge).field("title", &T::title).field("contents", &T::contents);
    f.field("level", &T::level).field("levelLabel", &T::levelLabel).field("imageButton", &T::imageButton);
    f.field("image", &T::image).field("pageNumbers", &T::pageNumbers).field("classGuide", &T::classGuide);
    f.field("class_", &T::class_).field("lock_", &T::lock_);
    f.field("speedItem", &T::speedItem).field("speedUpgrade", &T::speedUpgrade).field("speed", &T::speed);
    f.field("speedValue", &T::speedValue).field("speedUnit", &T::speedUnit);
    f.field("torqueItem", &T::torqueItem).field("torqueUpgrade", &T::torqueUpgrade).field("torque", &T::torque);
    f.field("torqueValue", &T::torqueValue);
    f.field("curveItem", &T::curveItem).field("curveUpgrade", &T::curveUpgrade).field("curve", &T::curve);
    f.field("curveValue", &T::curveValue);
    f.field("brakeItem", &T::brakeItem).field("brakeUpgrade", &T::brakeUpgrade).field("brake", &T::brake);
    f.field("brakeValue", &T::brakeValue);
    f.field("selectButton", &T::selectButton).field("advertiseButton", &T::advertiseButton);
    f.field("coinButton", &T::coinButton).field("coinIcon", &T::coinIcon).field("coin", &T::coin);
    f.field("oilButton", &T::oilButton).field("oilIcon", &T::oilIcon).field("oil", &T::oil);
    f.field("freeButton", &T::freeButton).field("purchaseProduct", &T::purchaseProduct);
  }
};
