/*
 * Finds or makes the popup and shows it with the caller's action wrapped in a callback, so an
 * empty action still gives the notice and simply runs nothing.
 */
#include "services/PopupDelayInter.h"

#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "services/PathPrefabs.h"

REGISTER_COMPONENT(PopupDelayInter);

PopupDelayInter* PopupDelayInter::Setup() { return SetupInstance(instance, PathPrefabs::AD_DELAYINTER_BOX); }

void PopupDelayInter::ShowAdBreak(Action action) {
  if (PopupDelayInter* popup = Setup()) popup->Show([action = std::move(action)] {
      if (action) action();
    });
}

bool PopupDelayInter::IsOpen() { return instance && instance->gameObject()->activeSelf(); }

void PopupDelayInter::Deactivate() {
  AdBreakPopupBase::Deactivate();
  timer = 0;
}
