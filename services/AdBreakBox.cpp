/*
 * Finds or creates the popup and starts its countdown; when no popup can be made, the callback
 * does not run.
 */
#include "services/AdBreakBox.h"

#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "services/PathPrefabs.h"

REGISTER_COMPONENT(AdBreakBox);

AdBreakBox* AdBreakBox::Setup() { return SetupInstance(instance, PathPrefabs::AD_BREAK_BOX); }

void AdBreakBox::ShowAdBreak(Action action) {
  if (AdBreakBox* box = Setup()) box->Show([action = std::move(action)] {
      if (action) action();
    });
}
