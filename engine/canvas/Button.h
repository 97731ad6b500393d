// A touchable canvas control: a click (press and release on it) runs its
// onClick event while it is interactable and the canvas groups above it allow
// interaction. It tints its target graphic while pressed or disabled.
#pragma once
#include "engine/canvas/Graphic.h"
#include "engine/canvas/UIEvent.h"
#include "engine/core/Ref.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  UIEvent onClick;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  template <class F>
  static void Declare(F& f) {
    f.field("interactable", &Button::interactable).field("targetGraphic", &Button::targetGraphic);
    f.field("onClick", &Button::onClick).field("normalColor", &Button::normalColor);
    f.field("pressedColor", &Button::pressedColor).field("disabledColor", &Button::disabledColor);
  }

  // Interactable here and allowed by the canvas groups above.
  bool IsInteractable() const;
  // A click from the pointer: runs onClick when interactable.
  void Press();
  void SetPressed(bool pressed);

  void Awake() override;
  void LateUpdate() override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
