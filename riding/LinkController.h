// One racer of a race: its motorbike, with the rider and the input source
// that drive it once they exist. A plain record; the race manager keeps one
// per racer and the riding code finds a racer's bike through it.
#pragma once
#include <string>

#include "engine/core/Ref.h"

class AIController;
class MotorbikeController;

class LinkController {
 public:
  engine::Ref<MotorbikeController> motorbike;
  engine::Ref<AIController> AI;
  std::string Name;  // never set or read by the game
};
