#include "race/UI_InGame_Main.h"

#include "race/InGameCameraEffect.h"

REGISTER_COMPONENT(UI_InGame_Main);

void UI_InGame_Main::Awake() { instance_ = this; }

void UI_InGame_Main::Start() {
  if (InGameCameraEffect* race = InGameCameraEffect::instance()) motorbikeCamera = race->motorbikeCamera;
}

void UI_InGame_Main::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}
