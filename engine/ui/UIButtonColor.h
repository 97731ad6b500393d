// Colours a widget (the tween target) by touch state: its own colour when
// normal, the hover colour under the mouse pointer, the pressed colour while
// held, the disabled colour when switched off; each change is a colour tween
// of `duration` seconds (0 changes at once).
#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIEventReceiver.h"

namespace engine {

class UIButtonColor : public Component, public UIEventReceiver {
 public:
  enum class State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

  Ref<GameObject> tweenTarget;  // own object when not set
  Color hover{225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1};
  Color pressed{183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1};
  Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  float duration = 0.2f;

  // The normal colour: the target widget's colour when the button woke.
  const Color& defaultColor();
  void set_defaultColor(const Color& c);
  State state() const { return state_; }
  void SetState(State s, bool instant);
  virtual bool isEnabled() const;

  void Awake() override;
  void OnDisable() override;
  void OnHover(bool over) override;
  void OnPress(bool down) override;

  template <class F>
  static void Declare(F& f) {
    f.field("tweenTarget", &UIButtonColor::tweenTarget);
    f.field("hover", &UIButtonColor::hover);
    f.field("pressed", &UIButtonColor::pressed);
    f.field("disabledColor", &UIButtonColor::disabledColor);
    f.field("duration", &UIButtonColor::duration);
  }

 protected:
  GameObject* target() const { return tweenTarget ? tweenTarget.get() : gameObject(); }
  // Sprite buttons also swap sprites by state.
  virtual void OnStateChanged(State /*s*/, bool /*instant*/) {}

 private:
  void Init();
  bool initialized_ = false;
  bool hovered_ = false;
  Color defaultColor_ = Color::white();
  State state_ = State::Normal;
};

}  // namespace engine
