/*
 * Keeps a switch's state, sprites and knob in step: Init sets them without animation, and each
 * click flips the state, slides the knob and calls the matching callback.
 */
#include "ui/ToggleUIHandle.h"

#include "engine/tween/TweenShortcuts.h"

namespace TavroUI {

REGISTER_TYPE(ToggleUIHandle, "ToggleUIHandle");

void ToggleUIHandle::Init(Action on, Action off, bool state) {
  actionOn = std::move(on);
  actionOff = std::move(off);
  isOn = state;
  if (clickBtn) {
    clickBtn->onClick.RemoveListener(this, &ToggleUIHandle::OnClickChoice);
    clickBtn->onClick.AddListener(this, &ToggleUIHandle::OnClickChoice);
  }
  IsOnHandleUI(isOn, false);
}

void ToggleUIHandle::IsOnHandleUI(bool on, bool isAnim) {
  if (farmeBG) farmeBG->sprite = on ? onFarmeSpr.get() : offFarmeSpr.get();
  if (!choiceImg) return;
  choiceImg->sprite = on ? onChoiceSpr.get() : offChoiceSpr.get();
  engine::Transform* knob = choiceImg->transform();
  // Stops a slide still running from an earlier click, which would otherwise keep pulling the knob
  // to its old target.
  engine::DOKill(knob);
  engine::Transform* target = on ? onPosTrans.get() : offPosTrans.get();
  if (!target) return;
  if (isAnim)
    engine::DOMove(knob, target->position(), 0.3f);
  else
    knob->set_position(target->position());
}

void ToggleUIHandle::OnClickChoice() {
  // Flipped before the callback runs, so the callback already reads the new isOn.
  isOn = !isOn;
  IsOnHandleUI(isOn, true);
  if (isOn) {
    if (actionOn) actionOn();
  } else if (actionOff) {
    actionOff();
  }
}

}  // namespace TavroUI
