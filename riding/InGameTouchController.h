// The device of both touch schemes: up to two touches held in two slots, one
// preferred per side of the screen, whose drags move each slot's output pair
// (x and y, each within -1..1). A released slot may spring back toward 0.
// The scheme's callback decides what the slots' values mean.
#pragma once
#include <functional>

#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Content.h"

// The slots, the drag rule and the spring-back shared by the touch devices.
class InGamePointController {
 public:
  static constexpr float SKIP_TOP_POSITION_RATIO = 0.87f;

  class PointData {
   public:
    bool leftArea = false;
    int id = -1;
    engine::TouchPhase phase = engine::TouchPhase::Ended;  // Ended: the slot is free
    engine::Vector2 basePositionRatio;
    engine::Vector2 positionRatio;
  };
  using Callback = std::function<void(const PointData&)>;

  float leftAreaRatio = 0.7f;
  bool leftAreaReturn = true, rightAreaReturn = true;
  float x_Sensitivity = 1, y_Sensitivity = 1;
  float x_PlusReturn = 0, x_MinusReturn = 0;  // value units per second; 0 springs nothing back
  float y_PlusReturn = 0, y_MinusReturn = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("leftAreaRatio", &InGamePointController::leftAreaRatio);
    f.field("leftAreaReturn", &InGamePointController::leftAreaReturn);
    f.field("rightAreaReturn", &InGamePointController::rightAreaReturn);
    f.field("x_Sensitivity", &InGamePointController::x_Sensitivity);
    f.field("y_Sensitivity", &InGamePointController::y_Sensitivity);
    f.field("x_PlusReturn", &InGamePointController::x_PlusReturn);
    f.field("x_MinusReturn", &InGamePointController::x_MinusReturn);
    f.field("y_PlusReturn", &InGamePointController::y_PlusReturn);
    f.field("y_MinusReturn", &InGamePointController::y_MinusReturn);
  }

  // Copies the race view, frees both slots and keeps the callback.
  void Initialize(Callback callback);
  // One touch event.
  void InputProcess(int id, const engine::Vector2& position, engine::TouchPhase phase);
  // The spring-back of the free slots, by the game clock's step.
  void Process();
  // Frees both slots without calling the callback.
  void Reset();

  const PointData& leftArea() const { return _leftArea; }
  const PointData& rightArea() const { return _rightArea; }
  PointData& leftArea() { return _leftArea; }
  PointData& rightArea() { return _rightArea; }
  const engine::Rect& cameraRect() const { return _cameraRect; }
  bool hasCallback() const { return static_cast<bool>(onInput); }

 protected:
  PointData* SlotOf(int id);
  bool SpringBack(PointData& slot, float dt);
  engine::Rect _cameraRect{0, 0, 0, 0};
  PointData _leftArea, _rightArea;
  Callback onInput;
};

class InGameTouchController : public InGamePointController {
 public:
  template <class F>
  static void Declare(F& f) {
    InGamePointController::Declare(f);
  }
  // Feeds this frame's touches that are not stationary, then springs back.
  void Process();
};
