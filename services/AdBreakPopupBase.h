// What the two ad-break popups share: a popup object that Show activates,
// which sets the time scale to 1 and, after its wait of scaled time, runs
// its callback once. Showing and closing are activating and deactivating.
#pragma once
#include <functional>
#include <string>

#include "core/SceneObjectTool.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class AdBreakPopupBase : public engine::Component {
 public:
  using Action = std::function<void()>;

  Action actionShowAds;
  bool isCoolDownShowAds = false;  // counting towards the callback
  float timer = 0;

  void Show(Action action);
  void Close();
  void Update() override;

 protected:
  // The one popup of a kind: made from its template when missing, then activated.
  template <class T>
  static T* SetupInstance(engine::Ref<T>& instance, const char* templatePath) {
    if (!instance) instance = SceneObjectTool::InstantiateResources<T>(templatePath);
    if (!instance) {
      engine::Debug::LogError(std::string("The ad-break popup is missing: ") + templatePath);
      return nullptr;
    }
    instance->gameObject()->SetActive(true);
    return instance.get();
  }
  // Seconds of scaled time from Show to the callback.
  virtual float waitTime() const = 0;
  // Whether the popup closes itself when its callback has run.
  virtual bool closesAfterCallback() const = 0;
  // Deactivating; a kind may reset more.
  virtual void Deactivate();
};
