/*
 * Adds click handlers and sprite swaps to the colour states of its base class. Switching the
 * button off disables its touch box, which isEnabled reads and OnClick checks before running the
 * handlers.
 */
#include "engine/ui/UIButton.h"

#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UISprite.h"

namespace engine {

REGISTER_COMPONENT(UIButton);

void UIButton::set_isEnabled(bool e) {
  if (auto* c = GetComponent<UIBoxCollider>()) c->set_enabled(e);
  SetState(e ? State::Normal : State::Disabled, true);
}

void UIButton::OnClick() {
  if (!isEnabled()) return;
  // Kept and put back, so a click raised inside a handler leaves the outer button current
  // afterwards.
  UIButton* outer = current;
  current = this;
  onClick.Execute();
  current = outer;
}

void UIButton::OnStateChanged(State s, bool) {
  GameObject* t = target();
  auto* sprite = t ? t->GetComponent<UISprite>() : nullptr;
  if (!sprite) return;
  const std::string& name = s == State::Hover      ? hoverSprite
                            : s == State::Pressed  ? pressedSprite
                            : s == State::Disabled ? disabledSprite
                                                   : normalSprite;
  // A state without its own sprite falls back to the normal one; with both empty the sprite stays
  // unchanged.
  if (!name.empty())
    sprite->set_spriteName(name);
  else if (!normalSprite.empty())
    sprite->set_spriteName(normalSprite);
}

}  // namespace engine
