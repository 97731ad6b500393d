/*
 * Holds an on/off state and applies the group rule across the enabled toggles in the shared
 * registry. A click goes through set_value to Set, which updates the state, the group and the
 * mark, then runs the handlers.
 */
#include "engine/ui/UIToggle.h"

#include <algorithm>

#include "engine/ui/UIWidget.h"

namespace engine {

REGISTER_COMPONENT(UIToggle);

const std::vector<UIToggle*>& UIToggle::list() { return Registry::list(); }

void UIToggle::Awake() {
  if (!valueTaken_) active_ = startsActive;
  valueTaken_ = true;
  if (activeSprite) activeSprite->set_alpha(active_ ? 1.0f : 0.0f);
}

void UIToggle::OnEnable() { Registry::Add(this); }
void UIToggle::OnDisable() { Registry::Remove(this); }

UIToggle* UIToggle::GetActiveToggle(int g) {
  for (UIToggle* t : Registry::list())
    if (t->group == g && t->active_) return t;
  return nullptr;
}

void UIToggle::set_value(bool on) { Set(on, true); }

void UIToggle::Set(bool on, bool notify) {
  if (!valueTaken_) {
    active_ = startsActive;
    valueTaken_ = true;
  }
  if (on == active_) return;
  if (!on && group != 0 && !optionCanBeNone) {
    bool another = false;
    for (UIToggle* t : Registry::list()) another = another || (t != this && t->group == group && t->active_);
    if (!another) return;
  }
  // Must come before the others are switched off: each of them may refuse unless it finds another
  // toggle of the group on. Their handlers run before this one's.
  active_ = on;
  if (on && group != 0)
    for (UIToggle* t : Registry::list())
      if (t != this && t->group == group && t->active_) t->Set(false, true);
  if (activeSprite) activeSprite->set_alpha(on ? 1.0f : 0.0f);
  if (!notify) return;
  // Put back afterwards, since a handler may set another toggle.
  UIToggle* outer = current;
  current = this;
  onChange.Execute();
  current = outer;
}

void UIToggle::OnClick() {
  if (!enabled()) return;
  set_value(!active_);
}

}  // namespace engine
