// A button of the widget toolkit: colour transitions of UIButtonColor, sprite
// names by state for a sprite target, and the click handlers (added,
// removed, one-shot) run on each click while it is enabled. During the
// handlers `current` is the clicked button.
#pragma once
#include <string>

#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButtonColor.h"

namespace engine {

class UIButton : public UIButtonColor {
 public:
  static inline UIButton* current = nullptr;

  EventDelegateList onClick;
  // The target sprite's names by state; empty keeps the sprite as it is.
  std::string normalSprite;
  std::string hoverSprite;
  std::string pressedSprite;
  std::string disabledSprite;

  // Enabled means the touch area is on; off shows the disabled colour.
  void set_isEnabled(bool e);

  void OnClick() override;

  template <class F>
  static void Declare(F& f) {
    UIButtonColor::Declare(f);
    f.field("onClick", &UIButton::onClick);
    f.field("normalSprite", &UIButton::normalSprite);
    f.field("hoverSprite", &UIButton::hoverSprite);
    f.field("pressedSprite", &UIButton::pressedSprite);
    f.field("disabledSprite", &UIButton::disabledSprite);
  }

 protected:
  void OnStateChanged(State s, bool instant) override;
};

}  // namespace engine
