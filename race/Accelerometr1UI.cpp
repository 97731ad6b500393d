/*
 * Polls the race UI root's grip and brake flags on every update and turns each into a pressed or
 * released picture through ButtonControllerUI::ShowPicture. Without settings or a root, or under
 * another scheme, both pictures stay as they were last set.
 */
#include "race/Accelerometr1UI.h"

#include "app/GameSetting.h"
#include "race/ButtonControllerUI.h"
#include "race/RaceUIRoot.h"

REGISTER_COMPONENT(Accelerometr1UI);

RaceUIRoot* Accelerometr1UI::uiRoot() const { return RaceUIRoot::instance(); }

void Accelerometr1UI::Update() {
  GameSetting* setting = GameSetting::Current();
  RaceUIRoot* root = uiRoot();
  if (!setting || !root || setting->controller != GameSetting::Controller::Accelerometer1) return;
  SetImageButton(root->isHandleGrip, root->isBrake);
}

void Accelerometr1UI::SetImageButton(bool isHandle, bool isBrake) {
  ButtonControllerUI::ShowPicture(imgButtonHandleGrip.get(), isHandle, sprButtonClickHandle.get(),
                                  sprNotButtonClickHandle.get());
  ButtonControllerUI::ShowPicture(imgButtonBrake.get(), isBrake, sprButtonBrake.get(), sprNotButtonBrake.get());
}
