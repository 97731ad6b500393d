// A one-shot skeletal animation widget: plays its animation once and goes
// back to the object pool 2 s later.
#pragma once
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class Effect : public engine::Component {
 public:
  static constexpr float LIFE_TIME = 2;
  engine::Ref<engine::SkeletonGraphic> anim;

  template <class F>
  static void Declare(F& f) {
    f.field("anim", &Effect::anim);
    f.method("HandleEnd", &Effect::HandleEnd);
  }

  void ShowCombo();
  void HandleEnd();
};
