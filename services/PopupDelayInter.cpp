#include "services/PopupDelayInter.h"

#include "core/SceneObjectTool.h"
#include "engine/core/Debug.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "services/PathPrefabs.h"

REGISTER_COMPONENT(PopupDelayInter);

PopupDelayInter* PopupDelayInter::Setup() {
  if (!instance) {
    instance = SceneObjectTool::InstantiateResources<PopupDelayInter>(PathPrefabs::AD_DELAYINTER_BOX);
    if (!instance) {
      engine::Debug::LogError(std::string("The ad-break popup is missing: ") + PathPrefabs::AD_DELAYINTER_BOX);
      return nullptr;
    }
  }
  instance->gameObject()->SetActive(true);
  return instance.get();
}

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
