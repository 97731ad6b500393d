// Turns its object every frame: about a line through a point (or a target's
// position) and an axis, or by Euler angles in world or own axes.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

class ViewRotate : public engine::Component {
 public:
  bool worldRotation = false;
  bool rotateAround = false;
  engine::Ref<engine::Transform> rotateAroundTarget;
  engine::Vector3 rotateAroundPoint;
  engine::Vector3 rotateAroundAxis{0, 1, 0};
  float angle = 10;  // degrees per second

  template <class F>
  static void Declare(F& f) {
    f.field("worldRotation", &ViewRotate::worldRotation);
    f.field("rotateAround", &ViewRotate::rotateAround);
    f.field("rotateAroundTarget", &ViewRotate::rotateAroundTarget);
    f.field("rotateAroundPoint", &ViewRotate::rotateAroundPoint);
    f.field("rotateAroundAxis", &ViewRotate::rotateAroundAxis);
    f.field("angle", &ViewRotate::angle);
  }
  void Start() override;
  void Update() override;
};
