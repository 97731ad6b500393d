// The skid mark of one tire: a chain of quads in its block of the scene's
// skid mesh, the newest one stretched behind the tire and a new one begun
// every `space` metres; the block is a ring, so the oldest quads go first.
#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"

class TireSkidManager;

class TireSkidController : public engine::Component {
 public:
  engine::Ref<engine::Transform> source;  // the tire's ground contact
  float rightOffset = 0;
  float width = 0.04f;  // half width
  float space = 0.5f;
  float autoDestroyTime = 2;
  float checkAutoDestroyPeriod = 0.1f;

  template <class F>
  static void Declare(F& f) {
    f.field("rightOffset", &TireSkidController::rightOffset).field("width", &TireSkidController::width);
    f.field("space", &TireSkidController::space).field("autoDestroyTime", &TireSkidController::autoDestroyTime);
    f.field("checkAutoDestroyPeriod", &TireSkidController::checkAutoDestroyPeriod);
  }

  void Awake() override;
  // Extends the mark in progress to the source's place, or starts one there.
  void AddSkid();
  // Ends the mark in progress; the next skid starts a chain of its own.
  void Unactive() { _first = true; }

  int baseVerticeIndex() const { return _baseVerticeIndex; }
  int verticeIndex() const { return _verticeIndex; }
  int polyIndex() const { return _polyIndex; }

 private:
  engine::Ref<TireSkidManager> _tireSkidManager;
  bool _first = true;
  engine::Vector3 _beforePosition;
  int _polyIndex = 0;
  int _baseVerticeIndex = 0;
  int _verticeIndex = 0;
  int _newestVerticeIndex = -1;  // first vertex of the quad in progress
  engine::Vector3 _right_y_zero, _centerPosition, _leftPosition, _rightPosition;
};
