/*
 * Keeps one shared box, built when none is held, and updates its flag each call.
 */
#include "menus/RewardIAPBox.h"

using namespace engine;

REGISTER_COMPONENT(RewardIAPBox);

RewardIAPBox* RewardIAPBox::Setup2(bool smallReward) {
  if (!_instance) _instance = MakeFromTemplate<RewardIAPBox>("UI/Popups/RewardIAPBox");
  if (_instance) _instance->smallReward = smallReward;
  return _instance.get();
}
