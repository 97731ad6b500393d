// The race camera object of a race scene: the camera whose view is the race
// view. Published in `instance` while it lives; readers check for absence.
#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "riding/MotorbikeCamera.h"

class InGameCameraEffect : public engine::Component {
 public:
  static InGameCameraEffect* instance() { return instance_.get(); }

  engine::Ref<engine::Camera> camera;
  engine::Ref<MotorbikeCamera> motorbikeCamera;

  // The race view: the race camera's viewport as shares of the screen; the
  // whole screen while there is no race camera.
  static engine::Rect ViewRect();

  template <class F>
  static void Declare(F& f) {
    f.field("camera", &InGameCameraEffect::camera).field("motorbikeCamera", &InGameCameraEffect::motorbikeCamera);
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<InGameCameraEffect> instance_;
};
