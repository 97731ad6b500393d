#include "race/UI_InGame_Main.h"

REGISTER_COMPONENT(UI_InGame_Main);

void UI_InGame_Main::Awake() { instance_ = this; }

void UI_InGame_Main::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}
