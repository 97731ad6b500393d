// An on/off switch of the canvas UI: a frame and a knob with a sprite pair
// for each state, a knob that slides between two positions, and an on and an
// off callback.
#pragma once
#include <functional>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace TavroUI {

class ToggleUIHandle : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Image> farmeBG;
  engine::Ref<engine::Sprite> onFarmeSpr, offFarmeSpr;
  engine::Ref<engine::Image> choiceImg;
  engine::Ref<engine::Sprite> onChoiceSpr, offChoiceSpr;
  engine::Ref<engine::Transform> onPosTrans, offPosTrans;
  engine::Ref<engine::Button> clickBtn;
  Action actionOn, actionOff;
  bool isOn = false;

  template <class F>
  static void Declare(F& f) {
    f.field("farmeBG", &ToggleUIHandle::farmeBG).field("onFarmeSpr", &ToggleUIHandle::onFarmeSpr);
    f.field("offFarmeSpr", &ToggleUIHandle::offFarmeSpr).field("choiceImg", &ToggleUIHandle::choiceImg);
    f.field("onChoiceSpr", &ToggleUIHandle::onChoiceSpr).field("offChoiceSpr", &ToggleUIHandle::offChoiceSpr);
    f.field("onPosTrans", &ToggleUIHandle::onPosTrans).field("offPosTrans", &ToggleUIHandle::offPosTrans);
    f.field("clickBtn", &ToggleUIHandle::clickBtn).field("isOn", &ToggleUIHandle::isOn);
  }

  // Takes the callbacks and the state; the switch reacts to its button once,
  // however often it is initialised.
  void Init(Action actionOn, Action actionOff, bool isOn);
  void IsOnHandleUI(bool isOn, bool isAnim = false);
  void OnClickChoice();
};

}  // namespace TavroUI
