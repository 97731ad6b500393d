// A scroll bar of the widget toolkit: a foreground (thumb) widget laid over a
// background widget, its length the visible share (barSize) and its place
// the value from 0 (top or left) to 1 (bottom or right). Pressing or
// dragging on its touch area moves the value; change handlers run whenever
// the value changes. With numberOfSteps above 1 the value snaps to that many
// evenly spaced stops from 0 to 1.
#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIEventReceiver.h"

namespace engine {

class UIWidget;

class UIScrollBar : public Component, public UIEventReceiver {
 public:
  enum class Direction { TopToBottom = 0, LeftToRight = 1 };

  Ref<UIWidget> foregroundWidget;
  Ref<UIWidget> backgroundWidget;
  Direction fillDirection = Direction::TopToBottom;
  int numberOfSteps = 0;
  EventDelegateList onChange;

  float value() const { return value_; }
  void set_value(float v);
  float barSize() const { return barSize_; }
  void set_barSize(float s);
  // Places the thumb for the value and size now.
  void ForceUpdate();
  // Fades the thumb and the track together (their own alphas times this).
  float alpha() const { return alpha_; }
  void set_alpha(float a);
  // Shown or hidden (the bar's object is switched on or off).
  bool visible() const;
  void set_visible(bool v);

  void Awake() override;
  void Start() override { ForceUpdate(); }
  void OnPress(bool pressed) override;
  void OnDrag(const Vector2& delta) override;

  template <class F>
  static void Declare(F& f) {
    f.field("foregroundWidget", &UIScrollBar::foregroundWidget);
    f.field("backgroundWidget", &UIScrollBar::backgroundWidget);
    f.field("fillDirection", &UIScrollBar::fillDirection);
    f.field("numberOfSteps", &UIScrollBar::numberOfSteps);
    f.field("value", &UIScrollBar::value_);
    f.field("barSize", &UIScrollBar::barSize_);
    f.field("onChange", &UIScrollBar::onChange);
  }

 private:
  void ValueFromTouch();
  float value_ = 0;
  float barSize_ = 1;
  float alpha_ = 1;
  float foregroundAlpha_ = 1;
  float backgroundAlpha_ = 1;
};

}  // namespace engine
