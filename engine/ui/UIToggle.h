// An on/off widget control: a click switches it; toggles sharing a group
// number other than 0 act as radio buttons (turning one on turns the others
// off, and the one that is on cannot be switched off unless none is
// allowed). Its active widget is shown while it is on; change handlers run
// on each change, with `current` the toggle that changed. A value set before
// the toggle wakes (under a page that is not shown yet) is kept when it wakes.
#pragma once
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIEventReceiver.h"

namespace engine {

class UIWidget;

class UIToggle : public Component, public UIEventReceiver {
 public:
  static inline UIToggle* current = nullptr;

  int group = 0;
  bool startsActive = false;
  bool optionCanBeNone = false;
  Ref<UIWidget> activeSprite;
  EventDelegateList onChange;

  bool value() const { return active_; }
  void set_value(bool on);
  // The toggle of a group that is on, or null.
  static UIToggle* GetActiveToggle(int group);
  static const std::vector<UIToggle*>& list();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClick() override;

  template <class F>
  static void Declare(F& f) {
    f.field("group", &UIToggle::group);
    f.field("startsActive", &UIToggle::startsActive);
    f.field("optionCanBeNone", &UIToggle::optionCanBeNone);
    f.field("activeSprite", &UIToggle::activeSprite);
    f.field("onChange", &UIToggle::onChange);
  }

 private:
  using Registry = InstanceRegistry<UIToggle>;
  void Set(bool on, bool notify);
  bool active_ = false;
  bool valueTaken_ = false;  // woken or set: startsActive no longer applies
};

}  // namespace engine
