// The button scheme's device: four on-screen buttons side by side as
// horizontal bands in the lower half of the race view (steer left, steer
// right, throttle, brake). Each frame it reads the first two fingers and
// writes the player's rider: a held band gives -1 or +1 on its axis, nothing
// held gives 0.
#pragma once
#include <functional>

#include "core/floatMinMax.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Content.h"

class InGameButtonController {
 public:
  static constexpr int CHECK_TOUCH_COUNT = 2;

  // The last state seen of one finger.
  class PointData {
   public:
    int id = -1;
    engine::TouchPhase phase = engine::TouchPhase::Ended;
    engine::Vector2 position;
  };

  int x_Sensitivity = 1, y_Sensitivity = 1;  // no output depends on them
  // Bands of the race view's width, from its left edge.
  floatMinMax leftAreaRatio{0, 0.15f};
  floatMinMax rightAreaRatio{0.15f, 0.3f};
  floatMinMax acceleratorAreaRatio{0.8f, 1};
  floatMinMax brakeAreaRatio{0.65f, 0.8f};

  template <class F>
  static void Declare(F& f) {
    f.field("x_Sensitivity", &InGameButtonController::x_Sensitivity);
    f.field("y_Sensitivity", &InGameButtonController::y_Sensitivity);
    f.field("leftAreaRatio", &InGameButtonController::leftAreaRatio);
    f.field("rightAreaRatio", &InGameButtonController::rightAreaRatio);
    f.field("acceleratorAreaRatio", &InGameButtonController::acceleratorAreaRatio);
    f.field("brakeAreaRatio", &InGameButtonController::brakeAreaRatio);
  }

  // Copies the race view; the callback is not kept (the scheme writes the rider itself).
  void Initialize(const std::function<void()>& callback = nullptr);
  void Process();
  void Reset();
  // From max at a sensitivity of 1 down to min at 10.
  static float GetFadeTime(float min, float max, float sensitivity);

  float xDir() const { return _xDir; }
  float ySpeed() const { return _ySpeed; }
  const engine::Rect& cameraRect() const { return _cameraRect; }
  const PointData& touch(int id) const { return _touches[id]; }

 private:
  engine::Rect _cameraRect{0, 0, 0, 0};
  PointData _touches[CHECK_TOUCH_COUNT];
  float _xDir = 0;
  float _ySpeed = 0;
};
