// Base of the animated popups of the canvas UI: shown and hidden through the
// MenuAnimControl on the same object, it keeps what its opener passed (a
// data object and two callbacks), wires its close button while shown, and
// calls the opener back when the show or the hide has completed.
#pragma once
#include <any>
#include <functional>

#include "engine/canvas/Button.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "ui/MenuAnimControl.h"

class PopupBase : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Button> btnClose;
  engine::Ref<Vantry::UI::MenuAnim::MenuAnimControl> menuAnim;
  Action actionOnStart;
  Action actionOnClose;
  std::any data;

  template <class F>
  static void Declare(F& f) {
    f.field("btnClose", &PopupBase::btnClose);
    f.method("Hide", &PopupBase::Hide).method("OnCloseClick", &PopupBase::OnCloseClick);
  }

  Vantry::UI::MenuAnim::MenuAnimControl* MenuAnim();
  // The control's state; false without a control.
  bool IsShow();

  virtual void Show(std::any _data = {}, float _delay = 0, Action _actionOnStart = nullptr,
                    Action _actionOnClose = nullptr);
  virtual void OnShowCompleted();
  virtual void Hide();
  virtual void OnHideCompleted();
  virtual void Init() {}
  virtual void ButtonAddListener();
  virtual void ButtonRemoveListener();
  virtual void OnCloseClick();
};
