// The holder of the race's result popups (the finish popup, which leads to
// the result and thank-you popups), and the popups' animation markers.
#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "race/UIFinish.h"

class UIRootResult : public engine::Component {
 public:
  engine::Ref<UIFinish> uiFinish;
  template <class F>
  static void Declare(F& f) {
    f.field("uiFinish", &UIRootResult::uiFinish);
  }
};

// Markers of the three popups' animation roots.
class PopupAnimFinish : public engine::Component {};
class PopupAnimResult : public engine::Component {};
class PopupAnimThankYou : public engine::Component {};
