// Plays and pauses the camera path of its object with the pointer: the
// primary button's release pauses it or goes on from where it was held, the
// secondary button's release starts it again from the beginning.
#pragma once
#include "engine/anim/CameraPathAnimation.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class SimplePathControl : public engine::Component {
 public:
  engine::Ref<engine::CameraPathAnimation> animator;

  void Start() override;
  void Update() override;
};
