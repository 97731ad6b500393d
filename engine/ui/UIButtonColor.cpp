/*
 * Turns hover and press events into a state, and each state into a colour tween on the target. The
 * target's own colour is read once, before the first tween can alter it, and serves as the normal
 * colour from then on. Subclasses follow the changes through OnStateChanged.
 */
#include "engine/ui/UIButtonColor.h"

#include "engine/ui/TweenColor.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIWidget.h"

namespace engine {

REGISTER_COMPONENT(UIButtonColor);

void UIButtonColor::Init() {
  if (initialized_) return;
  initialized_ = true;
  GameObject* t = target();
  if (auto* w = t ? t->GetComponent<UIWidget>() : nullptr) defaultColor_ = w->color();
}

void UIButtonColor::Awake() { Init(); }

const Color& UIButtonColor::defaultColor() {
  Init();
  return defaultColor_;
}

void UIButtonColor::set_defaultColor(const Color& c) {
  Init();
  defaultColor_ = c;
  // Shows the new colour at once only in the normal state; other states pick it up on their return
  // to normal.
  if (state_ == State::Normal) SetState(State::Normal, true);
}

bool UIButtonColor::isEnabled() const {
  auto* c = GetComponent<UIBoxCollider>();
  // An object without a touch box counts as enabled as long as the component itself is.
  return enabled() && (!c || c->enabled());
}

void UIButtonColor::SetState(State s, bool instant) {
  Init();
  state_ = s;
  const Color& c = s == State::Hover ? hover : s == State::Pressed ? pressed : s == State::Disabled ? disabledColor
                                                                                                    : defaultColor_;
  if (GameObject* t = target()) TweenColor::Begin(t, instant ? 0 : duration, c);
  OnStateChanged(s, instant);
}

void UIButtonColor::OnDisable() {
  // Back to normal, so a screen shown again does not keep a pressed look.
  if (initialized_ && state_ != State::Normal) {
    // Set directly rather than through SetState, which would begin a new tween on an object being
    // switched off.
    state_ = State::Normal;
    if (GameObject* t = target())
      if (auto* w = t->GetComponent<UIWidget>()) w->set_color(defaultColor_);
    // A tween still running would otherwise carry on over the restored colour.
    if (GameObject* t = target())
      if (auto* tc = t->GetComponent<TweenColor>()) tc->set_enabled(false);
    OnStateChanged(State::Normal, true);
  }
  hovered_ = false;
}

void UIButtonColor::OnHover(bool over) {
  if (!isEnabled()) return;
  hovered_ = over;
  // While held, the pressed look stays and only hovered_ changes; OnPress reads it on release to
  // choose between hover and normal.
  if (state_ != State::Pressed) SetState(over ? State::Hover : State::Normal, false);
}

void UIButtonColor::OnPress(bool down) {
  if (!isEnabled()) return;
  SetState(down ? State::Pressed : hovered_ ? State::Hover : State::Normal, false);
}

}  // namespace engine
