/*
 * Sets up the showroom's cameras and effects once in Awake, then moves the view toward the wanted
 * pose every frame. The wanted pose lives in this component's fields, while the current one lives
 * in the cameras and the orbit rig, so a screen only writes its wishes and Update closes the gap;
 * UpdateNow copies them across instead. The blur switch swaps the same masks and effects that
 * Awake chose, and relies on Awake having run.
 */
#include "menus/LobbyCameraEffect.h"

#include "app/GameSetting.h"
#include "core/CTime.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(LobbyCameraEffect);

namespace {
// The comma expression yields true only to give the constant a value; its purpose is to register
// the hook during static initialization, so that an engine reset clears the shared instance.
const bool g_resetInstalled = (engine::AddResetHook([] { LobbyCameraEffect::instance = nullptr; }), true);

GameSetting::Graphics CurrentGraphics() {
  GameSetting* setting = GameSetting::Current();
  return setting ? setting->graphics : GameSetting::Graphics::High;
}
}  // namespace

bool LobbyCameraEffect::HighGraphics() { return CurrentGraphics() >= GameSetting::Graphics::Medium; }

void LobbyCameraEffect::Awake() {
  instance = this;
  GameSetting::Graphics graphics = CurrentGraphics();
  bool high = graphics >= GameSetting::Graphics::Medium;
  // Without an actor camera the background camera keeps its mask, since no second camera would
  // draw the layers left out.
  if (actorCamera) {
    if (backgroundCamera) backgroundCamera->cullingMask = high ? backgruondOnlyLayerMask : allLayerMask;
    actorCamera->gameObject()->SetActive(high);
  }
  Switch(actorBackgroundBlur.get(), high);
  float farClip = graphics == GameSetting::Graphics::High ? FAR_CLIP_HIGH : high ? FAR_CLIP_MEDIUM : FAR_CLIP_LOW;
  if (engine::Camera* own = GetComponent<engine::Camera>()) own->farClipPlane = farClip;
  Switch(flareLayer.get(), high);
  Switch(fastBloom.get(), high);
  if (actorCamera) Switch(allBlur.get(), false);
  engine::RenderSettings::fog = true;
}

void LobbyCameraEffect::set_blurEnable(bool value) {
  // Below Medium, Awake leaves one camera drawing all layers. Passing false here would otherwise
  // bring back the second camera and the effects that level does without.
  if (!HighGraphics()) return;
  if (backgroundCamera) backgroundCamera->cullingMask = value ? allLayerMask : backgruondOnlyLayerMask;
  if (actorCamera) actorCamera->gameObject()->SetActive(!value);
  Switch(actorBackgroundBlur.get(), !value);
  Switch(allBlur.get(), value);
}

void LobbyCameraEffect::UpdateNow() {
  if (backgroundCamera) backgroundCamera->fieldOfView = fieldOfView;
  if (actorCamera) actorCamera->fieldOfView = fieldOfView;
  if (AutoTouchRotationZoom* rig = autoTouchRotationZoom.get()) {
    rig->basePosition = basePosition;
    rig->baseRotation = baseRotation;
    rig->beginRotationAngle = beginRotationAngle;
  }
}

void LobbyCameraEffect::Update() {
  // Without a clock the step is 0, so each Lerp below leaves its value where it is.
  deltaTime = CTime::instance() ? CTime::instance()->deltaTime() : 0;
  using engine::Mathf;
  using engine::Vector3;
  if (backgroundCamera) {
    // Starts from the current value each frame, so the approach slows near the goal: with a step
    // of 1/60 s the factor is 0.1, and 40 heading for 30 goes to 39, then 38.1.
    backgroundCamera->fieldOfView = Mathf::Lerp(backgroundCamera->fieldOfView, fieldOfView, FOV_FOLLOW * deltaTime);
    // Copied rather than eased separately, so the motorbike and its background keep the same
    // perspective.
    if (actorCamera) actorCamera->fieldOfView = backgroundCamera->fieldOfView;
  }
  AutoTouchRotationZoom* rig = autoTouchRotationZoom.get();
  if (!rig) return;
  rig->basePosition = Vector3::Lerp(rig->basePosition, basePosition, POSITION_FOLLOW * deltaTime);
  rig->baseRotation = Vector3::Lerp(rig->baseRotation, baseRotation, ROTATION_FOLLOW * deltaTime);
  rig->beginRotationAngle = Mathf::Lerp(rig->beginRotationAngle, beginRotationAngle, ROTATION_FOLLOW * deltaTime);
  if (noneRotationXZoom) {
    rig->touchRotation.x = Mathf::Lerp(rig->touchRotation.x, 0, ROTATION_FOLLOW * deltaTime);
    rig->touchZoomRatio = Mathf::Lerp(rig->touchZoomRatio, 0, POSITION_FOLLOW * deltaTime);
  }
}
