// Turns raw touches into the two gestures of a 3D showroom view: a one-finger
// drag that must start on a chosen target object (orbit) and a two-finger
// pinch (zoom), with momentum that keeps the orbit turning for a moment after
// the finger lifts. What a gesture does is the subclass's, through its two
// hooks. On the desktop the mouse wheel over the target pinches too. A touch
// or the wheel on a menu over the view (a button, a popup) is left to the menu.
#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"

class TouchRotationZoom : public engine::Component {
 public:
  // Follows the first two fingers (ids 0 and 1) of the raw touches and
  // reports their begin, moves and end; nothing is allocated per frame.
  class CustomTouchController {
   public:
    static constexpr int CHECK_MOUSE_BUTTON_COUNT = 2;
    using OnTouch = std::function<void(int fingerId, engine::Vector2 position, engine::Vector2 delta,
                                       engine::TouchPhase phase, int inputCount)>;
    int inputCount = 0;
    bool inputBegan[CHECK_MOUSE_BUTTON_COUNT] = {};
    engine::Vector2 inputPosition[CHECK_MOUSE_BUTTON_COUNT];
    OnTouch onTouch;

    void Initialize(OnTouch callback);
    // Forgets both fingers, reporting nothing.
    void Reset();
    // This frame's touches. With none down it forgets both fingers, so an end
    // that never arrived cannot hold the next gesture back.
    void Process();

   private:
    int count = 0, f = 0, fingerId = 0;
    engine::Touch touch;
    engine::TouchPhase touchPhase = engine::TouchPhase::Began;
    engine::Vector2 position, delta;
  };

  // Zoom ratio per notch of the mouse wheel.
  static constexpr float WHEEL_ZOOM_STEP = 0.1f;

  engine::Ref<engine::Transform> activeTarget;
  bool rotation = true, zoom = true;
  float rotationSensitivity = 500;
  bool rotationMomentum = true;
  float rotationMomentumLimitTime = 0.05f;
  float rotationMomentumAmount = 0.08f;
  float rotationMomentumReduce = 12;
  float zoomSensitivity = 10;

  bool on = false;
  int raycastLayerMask = 0;
  engine::RaycastHit raycastHit;
  engine::Vector2 rotationDeltaAverage;
  float zoomDistance = 0;
  CustomTouchController touchController;

  template <class F>
  static void Declare(F& f) {
    f.field("activeTarget", &TouchRotationZoom::activeTarget);
    f.field("rotation", &TouchRotationZoom::rotation).field("zoom", &TouchRotationZoom::zoom);
    f.field("rotationSensitivity", &TouchRotationZoom::rotationSensitivity);
    f.field("rotationMomentum", &TouchRotationZoom::rotationMomentum);
    f.field("rotationMomentumLimitTime", &TouchRotationZoom::rotationMomentumLimitTime);
    f.field("rotationMomentumAmount", &TouchRotationZoom::rotationMomentumAmount);
    f.field("rotationMomentumReduce", &TouchRotationZoom::rotationMomentumReduce);
    f.field("zoomSensitivity", &TouchRotationZoom::zoomSensitivity);
  }

  virtual void OnRotationTouch(engine::Vector2 /*delta*/, engine::TouchPhase /*phase*/) {}
  virtual void OnZoomTouch(float /*delta*/, engine::TouchPhase /*phase*/) {}
  void CallRotationTouch(engine::Vector2 delta, engine::TouchPhase phase) {
    if (rotation) OnRotationTouch(delta, phase);
  }
  void CallZoomTouch(float delta, engine::TouchPhase phase) {
    if (zoom) OnZoomTouch(delta, phase);
  }
  // The gesture step for one reported finger.
  void OnTouch(int id, engine::Vector2 position, engine::Vector2 delta, engine::TouchPhase phase, int inputCount);
  // Whether a ray from this object's camera through the screen point meets the target itself.
  bool HitsTarget(engine::Vector2 screen);

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  // Ends a gesture whose fingers are gone without their end.
  void CancelGesture();
};
