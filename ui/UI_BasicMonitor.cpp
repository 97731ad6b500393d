#include "ui/UI_BasicMonitor.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "ui/BoxController.h"

REGISTER_COMPONENT(UI_BasicMonitor);

void UI_BasicMonitor::OnFocusUpdate() {
  UI::OnFocusUpdate();
  // One key press is handled once, even when the focus moves to a screen
  // whose step comes later in the same frame.
  if (keyFrame == engine::Time::frameCount()) return;
  if (engine::Input::GetButtonDown("Change Camera")) {
    keyFrame = engine::Time::frameCount();
    OnChangeCamera();
  } else if (engine::Input::GetButtonDown("Escape")) {
    // A box over this screen takes the back key (BoxController).
    if (BoxController* boxes = BoxController::Existing(); boxes && boxes->BackKeyIsOurs()) return;
    keyFrame = engine::Time::frameCount();
    OnBack();
  }
}
