// A prototype of touch buttons for the race, kept for developers: it logs
// which touch phases land on a collider of its layer mask, and its unused
// steering step turns any held touch into full left. Nothing creates it.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "core/floatFollow.h"
#include "core/floatMinMax.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/LayerMask.h"

class IngameBtnController : public engine::Component {
 public:
  static constexpr int CHECK_TOUCH_COUNT = 2;
  static constexpr float FADE_TIME_MIN = 0.05f, FADE_TIME_MAX = 0.5f;

  struct PointData {
    int id = -1;
    engine::TouchPhase phase = engine::TouchPhase::Ended;
    engine::Vector2 position;
    void Reset() { *this = PointData{}; }
  };

  int x_Sensitivity = 1, y_Sensitivity = 1;
  floatMinMax leftAreaRatio, rightAreaRatio, acceleratorAreaRatio, brakeAreaRatio;
  engine::LayerMask lay;
  // Raised by nothing; kept with the prototype's other members.
  std::function<void(float, float)> onInput;

  template <class F>
  static void Declare(F& f) {
    f.field("x_Sensitivity", &IngameBtnController::x_Sensitivity);
    f.field("y_Sensitivity", &IngameBtnController::y_Sensitivity);
    f.field("leftAreaRatio", &IngameBtnController::leftAreaRatio);
    f.field("rightAreaRatio", &IngameBtnController::rightAreaRatio);
    f.field("acceleratorAreaRatio", &IngameBtnController::acceleratorAreaRatio);
    f.field("brakeAreaRatio", &IngameBtnController::brakeAreaRatio).field("lay", &IngameBtnController::lay);
  }

  void Start() override;
  void Update() override;
  void Initialize(const std::function<void(float, float)>& onInput);
  // max - (max - min) / 9 x k, k the sensitivity less one, kept to 0..9.
  static float GetFadeTime(float min, float max, int sensitivity);
  void Reset();
  void Process();

  const std::array<PointData, CHECK_TOUCH_COUNT>& touches() const { return _touches; }
  float xDir() const { return _xDir; }
  float xFadeTime() const { return _xFadeTime; }
  float yFadeTime() const { return _yFadeTime; }
  const engine::Rect& cameraRect() const { return _cameraRect; }

 private:
  engine::Rect _cameraRect;
  float _xFadeTime = 0.3f, _yFadeTime = 0.3f;
  floatFollow _x, _y;
  std::array<PointData, CHECK_TOUCH_COUNT> _touches;
  float _xDir = 0, _ySpeed = 0;
  int _count = 0, _fingerId = 0;
  engine::Ref<engine::Camera> _camera;
  engine::Touch _touch;
  engine::Ray _ray;
  engine::RaycastHit _rayHit;
};
