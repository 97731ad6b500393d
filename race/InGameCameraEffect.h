// The race camera rig of a race scene: the race camera, its chase-camera
// controller and its effects (the flare layer, bloom and blur). When it
// wakes the scene's fog goes off, the camera sees 1500 m far, and the flare
// layer and the bloom are on from graphics level 2 up. Published in
// `instance` while it lives; readers check for absence.
#pragma once
#include "engine/core/Ref.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/FastBloom.h"
#include "engine/render/FlareLayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "riding/MotorbikeCamera.h"

class InGameCameraEffect : public engine::Component {
 public:
  static constexpr float FAR_CLIP_PLANE = 1500;

  static InGameCameraEffect* instance() { return instance_.get(); }

  engine::Ref<engine::Camera> camera;
  engine::Ref<MotorbikeCamera> motorbikeCamera;
  engine::Ref<engine::FlareLayer> flareLayer;
  engine::Ref<engine::FastBloom> fastBloom;
  engine::Ref<engine::BlurEffect> blur;

  // The race view: the race camera's viewport as shares of the screen; the
  // whole screen while there is no race camera.
  static engine::Rect ViewRect();

  bool blurEnable() const { return blur && blur->enabled(); }
  // Changes the blur only at graphics levels 2 and 3.
  void set_blurEnable(bool value);

  template <class F>
  static void Declare(F& f) {
    f.field("camera", &InGameCameraEffect::camera).field("motorbikeCamera", &InGameCameraEffect::motorbikeCamera);
    f.field("flareLayer", &InGameCameraEffect::flareLayer).field("fastBloom", &InGameCameraEffect::fastBloom);
    f.field("blur", &InGameCameraEffect::blur);
  }

  void Initialize();
  void Awake() override;
  void OnDestroy() override;

 private:
  static bool HighGraphics();
  static inline engine::Ref<InGameCameraEffect> instance_;
};
