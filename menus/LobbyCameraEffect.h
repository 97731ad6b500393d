// The showroom camera of the lobby, garage and shop: sets the far clip,
// the flare and the bloom by the graphics level, switches between a sharp
// motorbike over a blurred background and the whole scene blurred when a
// menu covers the showroom, and eases the orbit rig toward the pose the
// current screen wants (field of view, base position and rotation, start
// angle), letting the player's pitch and zoom settle back while asked.
#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/LayerMask.h"
#include "menus/AutoTouchRotationZoom.h"

class LobbyCameraEffect : public engine::Component {
 public:
  static inline engine::Ref<LobbyCameraEffect> instance;
  static constexpr float FOV_FOLLOW = 6, POSITION_FOLLOW = 6, ROTATION_FOLLOW = 6;
  static constexpr float FAR_CLIP_LOW = 750, FAR_CLIP_MEDIUM = 1000, FAR_CLIP_HIGH = 1500;

  engine::Ref<engine::Camera> backgroundCamera;
  // Draws the motorbike sharp over the blurred background; may be absent.
  engine::Ref<engine::Camera> actorCamera;
  engine::LayerMask backgruondOnlyLayerMask, allLayerMask;
  engine::Ref<AutoTouchRotationZoom> autoTouchRotationZoom;
  // Switchable post effects.
  engine::Ref<engine::Component> flareLayer, fastBloom, actorBackgroundBlur, allBlur;

  // The pose the current screen wants.
  float fieldOfView = 40;
  engine::Vector3 basePosition, baseRotation;
  float beginRotationAngle = -45;
  bool noneRotationXZoom = true;
  float deltaTime = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("backgroundCamera", &LobbyCameraEffect::backgroundCamera);
    f.field("actorCamera", &LobbyCameraEffect::actorCamera);
    f.field("backgruondOnlyLayerMask", &LobbyCameraEffect::backgruondOnlyLayerMask);
    f.field("allLayerMask", &LobbyCameraEffect::allLayerMask);
    f.field("autoTouchRotationZoom", &LobbyCameraEffect::autoTouchRotationZoom);
    f.field("flareLayer", &LobbyCameraEffect::flareLayer).field("fastBloom", &LobbyCameraEffect::fastBloom);
    f.field("actorBackgroundBlur", &LobbyCameraEffect::actorBackgroundBlur);
    f.field("allBlur", &LobbyCameraEffect::allBlur);
    f.field("fieldOfView", &LobbyCameraEffect::fieldOfView).field("basePosition", &LobbyCameraEffect::basePosition);
    f.field("baseRotation", &LobbyCameraEffect::baseRotation);
    f.field("beginRotationAngle", &LobbyCameraEffect::beginRotationAngle);
    f.field("noneRotationXZoom", &LobbyCameraEffect::noneRotationXZoom);
  }

  void set_autoRotation(bool value) {
    if (autoTouchRotationZoom) autoTouchRotationZoom->SetAutoRotation(value);
  }
  bool touchRotation() const { return autoTouchRotationZoom && autoTouchRotationZoom->rotation; }
  void set_touchRotation(bool value) {
    if (autoTouchRotationZoom) autoTouchRotationZoom->rotation = value;
  }
  bool touchZoom() const { return autoTouchRotationZoom && autoTouchRotationZoom->zoom; }
  void set_touchZoom(bool value) {
    if (autoTouchRotationZoom) autoTouchRotationZoom->zoom = value;
  }
  engine::Transform* touchRotationArea() const {
    return autoTouchRotationZoom ? autoTouchRotationZoom->activeTarget.get() : nullptr;
  }
  floatMinMax touchRotationXLimit() const {
    return autoTouchRotationZoom ? autoTouchRotationZoom->touchRotationXLimit : floatMinMax();
  }
  engine::Vector3 touchZoomPositionOffset() const {
    return autoTouchRotationZoom ? autoTouchRotationZoom->touchZoomPositionOffset : engine::Vector3();
  }
  void set_touchZoomPositionOffset(const engine::Vector3& value) {
    if (autoTouchRotationZoom) autoTouchRotationZoom->touchZoomPositionOffset = value;
  }
  // Medium and High only: true blurs the whole scene through one camera,
  // false draws the motorbike sharp over the blurred background again.
  void set_blurEnable(bool value);
  // Jumps to the wanted pose at once.
  void UpdateNow();

  void Awake() override;
  void Update() override;

 private:
  static void Switch(engine::Component* c, bool on) {
    if (c) c->set_enabled(on);
  }
  static bool HighGraphics();
};
