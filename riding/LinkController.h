// One racer of a race: its motorbike, the rider seated on it and the input
// source that drives it (the player's input controller or a computer rider).
// The link prepares the three for a race in a fixed order and routes the
// source's values to the rider. A plain record; the race manager keeps one per
// racer. It owns its input's object while that input is attached.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "riding/InputController.h"

class AIController;
class MotorbikeController;
class RiderController;

class LinkController {
 public:
  engine::Ref<MotorbikeController> motorbike;
  engine::Ref<RiderController> rider;
  engine::Ref<InputController> input;
  engine::Ref<AIController> AI;  // the same object as `input` when that is a computer rider
  std::string Name;              // never set or read by the game

  // Makes the link of one racer: prepares the bike on its grid place, seats
  // the rider on it and attaches the input.
  static std::unique_ptr<LinkController> InitializePlay(MotorbikeController* motorbike, int motorbikePositionIndex,
                                                        const engine::Vector3& motorbikePosition,
                                                        const engine::Vector3& motorbikeForward,
                                                        RiderController* rider, InputController* input, bool user);
  // Attaches or swaps the input source; the old one's object goes at the end of
  // the frame (clear `input` first to keep it). Every listener of the new
  // input's `onInput` is replaced by the routing to the rider.
  void InitializeInput(int motorbikePositionIndex, InputController* input);
  // The routing of a value to the rider; codes other than the two axes are ignored.
  void OnInput(InputController::InputCode code, float value);
};
