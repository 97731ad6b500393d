/*
 * Show stores what the opener passed, prepares the popup and wires its button before the
 * MenuAnimControl starts, and Hide unwires the button before the control hides; the opener is
 * called back when the control reports completion. Without a control, the callback follows at
 * once.
 */
#include "ui/PopupBase.h"

using Vantry::UI::MenuAnim::MenuAnimControl;

REGISTER_COMPONENT(PopupBase);

MenuAnimControl* PopupBase::MenuAnim() {
  if (!menuAnim) menuAnim = GetComponent<MenuAnimControl>();
  return menuAnim.get();
}

bool PopupBase::IsShow() {
  MenuAnimControl* c = MenuAnim();
  return c && c->IsShow();
}

void PopupBase::Show(std::any _data, float _delay, Action _actionOnStart, Action _actionOnClose) {
  data = std::move(_data);
  actionOnStart = std::move(_actionOnStart);
  actionOnClose = std::move(_actionOnClose);
  // Runs after the data is stored, so an override can read it.
  Init();
  ButtonAddListener();
  if (MenuAnimControl* c = MenuAnim()) {
    // The control may finish after the popup is destroyed; the Ref then makes the callback do
    // nothing.
    engine::Ref<PopupBase> self(this);
    c->Changing_Show(_delay, [self] {
      if (self) self->OnShowCompleted();
    });
  } else if (actionOnStart) {
    actionOnStart();
  }
}

void PopupBase::OnShowCompleted() {
  if (actionOnStart) actionOnStart();
}

void PopupBase::Hide() {
  // Unwired first, so further clicks during the hide animation do not start another.
  ButtonRemoveListener();
  if (MenuAnimControl* c = MenuAnim()) {
    engine::Ref<PopupBase> self(this);
    c->Changing_Hide(0, [self] {
      if (self) self->OnHideCompleted();
    });
  } else {
    OnHideCompleted();
  }
}

void PopupBase::OnHideCompleted() {
  if (actionOnClose) actionOnClose();
}

void PopupBase::ButtonAddListener() {
  if (!btnClose) return;
  // A popup shown again keeps one close listener, not one per show.
  btnClose->onClick.RemoveListener(this, &PopupBase::OnCloseClick);
  btnClose->onClick.AddListener(this, &PopupBase::OnCloseClick);
}

void PopupBase::ButtonRemoveListener() {
  if (btnClose) btnClose->onClick.RemoveListener(this, &PopupBase::OnCloseClick);
}

void PopupBase::OnCloseClick() {
  if (IsShow()) Hide();
}
