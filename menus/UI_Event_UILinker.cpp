/*
 * Copies the tween's current colour to the reward frame's sprite while the frame is active.
 */
#include "menus/UI_Event_UILinker.h"

#include "engine/scene/Content.h"

REGISTER_COMPONENT(UI_Event_UILinker);

void UI_Event_UILinker::Update() {
  if (rewardFrame && rewardFrame->activeSelf() && rewardFrameSprite && rewardFrameTweenColor)
    rewardFrameSprite->set_color(rewardFrameTweenColor->now);
}
