// One row of the purchase lists and of the shop's suit and helmet lists: the
// pack or item it shows (data), its badges, picture, texts, and its buttons
// (watch an advert, pay coins, oil or real money, free, owned). The screen
// that fills the row keeps the advert button up to date through
// onUpdateAdvertise; the row's buttons report their clicks through onClick.
#pragma once
#include <any>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UIScrollViewHelperUILinker.h"
#include "ui/UITweenColor.h"

class UI_Shop_UILinker : public UIScrollViewHelperUILinker {
 public:
  // status (-1 before the first update, 0 available, 1 recharging), button,
  // label, countdown label -> the new status.
  using AdvertiseState =
      std::function<int(int, engine::UIButton*, engine::UILabel*, engine::UILabel*)>;
  using Click = std::function<void(UI_Shop_UILinker*, engine::UIButton*)>;

  std::any data;
  engine::Ref<engine::UISprite> frameSprite;
  engine::Ref<engine::GameObject> select, specialBadge;
  engine::Ref<engine::UISprite> specialBadgeSprite;
  engine::Ref<UITweenColor> specialBadgeTweenColor;
  engine::Ref<engine::GameObject> newBadge, hitBadge, newHitBadge;
  engine::Ref<engine::UILabel> title;
  engine::Ref<engine::GameObject> level;
  engine::Ref<engine::UILabel> levelLabel;
  engine::Ref<engine::UIButton> imageButton;
  engine::Ref<engine::UISprite> image;
  engine::Ref<engine::GameObject> _lock;
  engine::Ref<engine::UILabel> contents;
  engine::Ref<engine::UIButton> selectButton;
  int advertiseStatus = -1;
  engine::Ref<engine::UIButton> advertiseButton;
  engine::Ref<engine::UILabel> advertise, advertiseTime;
  AdvertiseState onUpdateAdvertise;
  engine::Ref<engine::UIButton> coinButton;
  engine::Ref<engine::GameObject> coinIcon;
  engine::Ref<engine::UILabel> coin;
  engine::Ref<engine::UIButton> oilButton;
  engine::Ref<engine::GameObject> oilIcon;
  engine::Ref<engine::UILabel> oil;
  engine::Ref<engine::UIButton> cashButton;
  engine::Ref<engine::GameObject> cashIcon;
  engine::Ref<engine::UILabel> cash;
  engine::Ref<engine::UIButton> freeButton;
  engine::Ref<engine::GameObject> purchaseProduct;

  void Update() override;
  void UpdateAdvertise();
  // Every button of the row (advert, coin, oil, cash, free, select, picture)
  // calls click with the row and the button pressed; a second call replaces it.
  void SetClick(Click click);

  template <class F>
  static void Declare(F& f) {
    UIScrollViewHelperUILinker::Declare(f);
    using T = UI_Shop_UILinker;
    f.field("frameSprite", &T::frameSprite).field("select", &T::select).field("specialBadge", &T::specialBadge);
    f.field("specialBadgeSprite", &T::specialBadgeSprite).field("specialBadgeTweenColor", &T::specialBadgeTweenColor);
    f.field("newBadge", &T::newBadge).field("hitBadge", &T::hitBadge).field("newHitBadge", &T::newHitBadge);
    f.field("title", &T::title).field("level", &T::level).field("levelLabel", &T::levelLabel);
    f.field("imageButton", &T::imageButton).field("image", &T::image).field("_lock", &T::_lock);
    f.field("contents", &T::contents).field("selectButton", &T::selectButton);
    f.field("advertiseButton", &T::advertiseButton).field("advertise", &T::advertise);
    f.field("advertiseTime", &T::advertiseTime);
    f.field("coinButton", &T::coinButton).field("coinIcon", &T::coinIcon).field("coin", &T::coin);
    f.field("oilButton", &T::oilButton).field("oilIcon", &T::oilIcon).field("oil", &T::oil);
    f.field("cashButton", &T::cashButton).field("cashIcon", &T::cashIcon).field("cash", &T::cash);
    f.field("freeButton", &T::freeButton).field("purchaseProduct", &T::purchaseProduct);
  }

 private:
  Click click_;
  bool bound_ = false;
};
