// A canvas drag area that turns a target about the world up axis: each drag
// event turns it by the pointer's offset from the press / 500 degrees, so a
// finger held off to one side keeps the target turning.
#pragma once
#include "engine/canvas/DragHandler.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"

class CameraRotateController : public engine::Component, public engine::DragHandler {
 public:
  static constexpr float DRAG_DIVISOR = 500;
  engine::Ref<engine::Transform> target;
  float deltaX = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("target", &CameraRotateController::target);
  }

  void OnDrag(const engine::PointerEvent& e) override;
};

// Turns its object about the vertical axis at 100 degrees a second of engine time.
class Rotate : public engine::Component {
 public:
  static constexpr float DEGREES_PER_SECOND = 100;
  engine::Vector3 angle;

  template <class F>
  static void Declare(F&) {}

  void Start() override;
  void Update() override;
};
