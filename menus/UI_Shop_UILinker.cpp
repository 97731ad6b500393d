/*
 * Keeps a row's badge colour and advert button current each frame, and routes its button presses
 * to one replaceable callback.
 */
#include "menus/UI_Shop_UILinker.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(UI_Shop_UILinker);

void UI_Shop_UILinker::Update() {
  if (specialBadge && specialBadge->activeInHierarchy() && specialBadgeSprite && specialBadgeTweenColor)
    specialBadgeSprite->set_color(specialBadgeTweenColor->now);
  UpdateAdvertise();
}

void UI_Shop_UILinker::UpdateAdvertise() {
  // The returned status is passed back in on the next call, so the callback can notice a change;
  // it starts at -1.
  if (onUpdateAdvertise)
    advertiseStatus = onUpdateAdvertise(advertiseStatus, advertiseButton.get(), advertise.get(), advertiseTime.get());
}

void UI_Shop_UILinker::SetClick(Click click) {
  click_ = std::move(click);
  // Handlers are added once per row; they read click_ when pressed, so a later SetClick only swaps
  // the callback and one press never runs it twice.
  if (bound_) return;
  bound_ = true;
  engine::Ref<UI_Shop_UILinker> self(this);
  for (engine::UIButton* b : {advertiseButton.get(), coinButton.get(), oilButton.get(), cashButton.get(),
                              freeButton.get(), selectButton.get(), imageButton.get()}) {
    if (!b) continue;
    engine::Ref<engine::UIButton> pressed(b);
    b->onClick.Add([self, pressed] {
      UI_Shop_UILinker* row = self.get();
      if (!row || !row->click_) return;
      // A copy: the click may refill the row, which sets its click again.
      Click click = row->click_;
      click(row, pressed.get());
    });
  }
}
