// A bar control of the widget toolkit showing a value from 0 to 1 on its
// foreground widget: a filled sprite shows it as its fill, any other widget
// as its share of the width (or height) it was authored with. Change
// handlers run on each change. The race HUD's steering bars are sliders.
#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UISprite.h"

namespace engine {

class UIWidget;

class UISlider : public Component {
 public:
  Ref<UIWidget> foregroundWidget;
  UIFillDirection fillDirection = UIFillDirection::Horizontal;
  EventDelegateList onChange;

  float value() const { return value_; }
  // Clamped to 0..1; shown at once.
  void set_value(float v);

  void Awake() override;

  template <class F>
  static void Declare(F& f) {
    f.field("foregroundWidget", &UISlider::foregroundWidget);
    f.field("fillDirection", &UISlider::fillDirection);
    f.field("value", &UISlider::value_);
    f.field("onChange", &UISlider::onChange);
  }

 private:
  void Show();
  float value_ = 1;
  int fullSize_ = -1;  // the foreground's authored size along the fill
};

}  // namespace engine
