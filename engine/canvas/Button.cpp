/*
 * Runs the click event and sets the tint every frame from the pressed flag and the interactable
 * state, canvas groups included.
 */
#include "engine/canvas/Button.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_COMPONENT(Button);

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(transform());
}

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::SetPressed(bool pressed) { pressed_ = pressed; }

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::LateUpdate() {
  // Disabled wins over pressed, so a button switched off during a press shows the disabled color.
  if (Graphic* g = targetGraphic.get())
    g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
