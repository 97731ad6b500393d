// The spotlight of the tutorial: a dark cover over everything but one
// rectangle, two frames drawn round that rectangle, four touch blockers
// around it and a touch area over it. With touches let through, the blockers
// close round the rectangle and the area over it is off, so a touch there
// reaches the screen below; otherwise one blocker covers the whole view.
#pragma once
#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "ui/UI_BasicMonitor.h"

class UI_Focus : public UI_BasicMonitor {
 public:
  std::array<engine::Ref<engine::UIBoxCollider>, 4> boxColliders;
  engine::Ref<engine::UIBoxCollider> UI_focusButton;
  engine::Ref<engine::UIPanel> UI_outsidePanel;
  std::array<engine::Ref<engine::UISprite>, 2> UI_insdieFrames;

  // The rectangle's x and y are its centre, in the screen's widget units.
  void Focus(const engine::Rect& rect, bool through);
  void OnBack() override { Close(); }
  // The area over the spotlight only absorbs touches.
  void OnFocusClick() {}

  template <class F>
  static void Declare(F& f) {
    UI_BasicMonitor::Declare(f);
    f.field("boxColliders", &UI_Focus::boxColliders).field("UI_focusButton", &UI_Focus::UI_focusButton);
    f.field("UI_outsidePanel", &UI_Focus::UI_outsidePanel).field("UI_insdieFrames", &UI_Focus::UI_insdieFrames);
    f.method("OnFocusClick", &UI_Focus::OnFocusClick);
  }

 private:
  static inline engine::Vector3 _center, _size, _position;
};
