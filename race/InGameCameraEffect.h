// The race camera object of a race scene: the camera whose view is the race
// view. Published in `instance` while it lives; readers check for absence.
#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class InGameCameraEffect : public engine::Component {
 public:
  static InGameCameraEffect* instance() { return instance_.get(); }

  engine::Ref<engine::Camera> camera;

  template <class F>
  static void Declare(F& f) {
    f.field("camera", &InGameCameraEffect::camera);
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<InGameCameraEffect> instance_;
};
