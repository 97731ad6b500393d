/*
 * While the second tilt scheme is selected, copies the race UI root's brake flag into the brake
 * picture on every update. Without settings or a root the picture keeps its last state.
 */
#include "race/Accelerometer2UI.h"

#include "app/GameSetting.h"
#include "race/ButtonControllerUI.h"
#include "race/RaceUIRoot.h"

REGISTER_COMPONENT(Accelerometer2UI);

RaceUIRoot* Accelerometer2UI::uiRoot() const { return RaceUIRoot::instance(); }

void Accelerometer2UI::Update() {
  GameSetting* setting = GameSetting::Current();
  RaceUIRoot* root = uiRoot();
  if (!setting || !root || setting->controller != GameSetting::Controller::Accelerometer2) return;
  SetImageButton(root->isBrake);
}

void Accelerometer2UI::SetImageButton(bool isBrake) {
  ButtonControllerUI::ShowPicture(imgButtonBrake.get(), isBrake, sprButtonBrake.get(), sprNotButtonBrake.get());
}
