// A test of the tween library on the canvas UI: a picture that moves to a
// point and back, forever, and can be paused and played again.
#pragma once
#include "engine/canvas/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/tween/Tween.h"

class TestVok : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> imageTransform;
  engine::Vector3 pointA;  // read by nothing
  engine::Vector3 pointB;
  float duration = 5;
  engine::TweenRef moveTween;

  template <class F>
  static void Declare(F& f) {
    f.field("imageTransform", &TestVok::imageTransform).field("pointA", &TestVok::pointA);
    f.field("pointB", &TestVok::pointB).field("duration", &TestVok::duration);
  }

  void Start() override { StartMoving(); }
  void StartMoving();
  void StopMovement();
  void ContinueMovement();
};
