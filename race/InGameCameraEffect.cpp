/*
 * Publishes the race camera rig, sets its view up once on waking, and lets the graphics level
 * decide which effects may run. Without a settings object the level counts as high.
 */
#include "race/InGameCameraEffect.h"

#include "app/GameSetting.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(InGameCameraEffect);

void InGameCameraEffect::Awake() {
  instance_ = this;
  // References already set in the scene win; the rig's own object is searched only for absent
  // ones.
  if (!camera) camera = GetComponent<engine::Camera>();
  if (!motorbikeCamera) motorbikeCamera = GetComponent<MotorbikeCamera>();
  Initialize();
}

bool InGameCameraEffect::HighGraphics() {
  GameSetting* setting = GameSetting::Current();
  GameSetting::Graphics level = setting ? setting->graphics : GameSetting::Graphics::High;
  return level != GameSetting::Graphics::VeryLow && level != GameSetting::Graphics::Low;
}

void InGameCameraEffect::Initialize() {
  engine::RenderSettings::fog = false;
  if (camera) camera->farClipPlane = FAR_CLIP_PLANE;
  bool high = HighGraphics();
  if (flareLayer) flareLayer->set_enabled(high);
  if (fastBloom) fastBloom->set_enabled(high);
}

void InGameCameraEffect::set_blurEnable(bool value) {
  if (blur && HighGraphics()) blur->set_enabled(value);
}

engine::Rect InGameCameraEffect::ViewRect() {
  InGameCameraEffect* race = instance();
  if (race && race->camera) return race->camera->rect;
  return {0, 0, 1, 1};
}

void InGameCameraEffect::OnDestroy() {
  // Another rig may have published itself before this one goes, and its entry must stay.
  if (instance_.get() == this) instance_ = nullptr;
}
