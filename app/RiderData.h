// The catalogue record of a rider; its controller is the rider on the same template.
#pragma once
#include "app/SceneObjectData.h"

class RiderController;

class RiderData : public SceneObjectData {
 public:
  // Set on the template once the rider controller exists.
  engine::Ref<RiderController> controller;
};
