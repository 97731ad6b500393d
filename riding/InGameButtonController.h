// The button scheme's device: four on-screen buttons side by side as
// horizontal bands in the lower half of the race view (steer left, steer
// right, throttle, brake). Each frame it reads the first two fingers and the
// desktop's riding axes (arrow keys, W A S D, a gamepad's stick and
// triggers press the bands as fingers would, steering and throttle at once)
// and writes the player's rider: a held band gives -1 or +1 on its axis,
// nothing held gives 0. While it runs, the bands are drawn along the bottom
// of the race view, brighter while pressed.
#pragma once
#include "engine/core/Ref.h"
#include "engine/render/ScreenSprite.h"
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

  // Takes the drawn bands away (the scheme's input goes).
  void HideBands();
  // The drawn band of each button: left, right, brake, throttle; null while not running.
  const engine::ScreenSprite* band(int i) const { return _bands[i].get(); }

  float xDir() const { return _xDir; }
  float ySpeed() const { return _ySpeed; }
  const engine::Rect& cameraRect() const { return _cameraRect; }
  const PointData& touch(int id) const { return _touches[id]; }

 private:
  static constexpr float BAND_HEIGHT_RATIO = 0.12f;  // of the race view's height
  void ShowBands(bool show);
  void PlaceBands(bool left, bool right, bool grip, bool brake);
  engine::Ref<engine::ScreenSprite> _bands[4];
  engine::Rect _cameraRect{0, 0, 0, 0};
  PointData _touches[CHECK_TOUCH_COUNT];
  float _xDir = 0;
  float _ySpeed = 0;
};
