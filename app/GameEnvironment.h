// The physical and tuning constants shared by every motorbike and rider, the
// presentation objects of the riding code, and the unit conversions and texts
// of speeds and distances. Authored in content/Prefab/Manager/GameEnvironment.
#pragma once
#include <string>
#include <vector>

#include "app/EasyDataAsset.h"
#include "app/GameSetting.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialAsset.h"
#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"

class GameEnvironment : public EasyDataAsset<GameEnvironment> {
 public:
  static inline const std::string ASSET_PATH = "Prefab/Manager/GameEnvironment";
  static constexpr int TARGET_RESOLUTION_WIDTH = 1280;
  static constexpr int TARGET_RESOLUTION_HEIGHT = 720;

  // Tuning shared by all motorbikes.
  struct Motorbike {
    float physicsRaycastGroundCheckGap = 0.01f;
    engine::AnimationCurve neutralRPMTurnOffFadeGraph;
    engine::AnimationCurve beginLeanAngleRatioGraph;
    float xAngleOnFly = 20;
    float xAngleOnFlyFade = 2;
    float moveResistance = 0.1f;
    float moveResistanceMinForce = 5;
    float angleMoveResistance = 0.01f;
    float torqueResistance = 9.943182f;
    float brakeTorqueResistance = 1.088701f;
    float translateVectorFadeTime = 0.1f;
    float gravityToSuspensionHeightForce = 0.05f;
    float rednerPositionFadeTime = 0.01f;
    float renderRotationFadeTime = 0.01f;
    engine::AnimationCurve roadLimitCrashAudioVolumeGraph;
    // Object templates: the computer rider's and the player's input sources,
    // one half of a bike's shadow, and the bike effects looked up by name.
    engine::Ref<engine::Prefab> AIController;
    engine::Ref<engine::Prefab> userInputControllerPath;
    engine::Ref<engine::Prefab> halfShadow;
    std::vector<engine::Ref<engine::Prefab>> effects;

    template <class F>
    static void Declare(F& f) {
      f.field("physicsRaycastGroundCheckGap", &Motorbike::physicsRaycastGroundCheckGap);
      f.field("neutralRPMTurnOffFadeGraph", &Motorbike::neutralRPMTurnOffFadeGraph);
      f.field("beginLeanAngleRatioGraph", &Motorbike::beginLeanAngleRatioGraph);
      f.field("xAngleOnFly", &Motorbike::xAngleOnFly).field("xAngleOnFlyFade", &Motorbike::xAngleOnFlyFade);
      f.field("moveResistance", &Motorbike::moveResistance);
      f.field("moveResistanceMinForce", &Motorbike::moveResistanceMinForce);
      f.field("angleMoveResistance", &Motorbike::angleMoveResistance);
      f.field("torqueResistance", &Motorbike::torqueResistance);
      f.field("brakeTorqueResistance", &Motorbike::brakeTorqueResistance);
      f.field("translateVectorFadeTime", &Motorbike::translateVectorFadeTime);
      f.field("gravityToSuspensionHeightForce", &Motorbike::gravityToSuspensionHeightForce);
      f.field("rednerPositionFadeTime", &Motorbike::rednerPositionFadeTime);
      f.field("renderRotationFadeTime", &Motorbike::renderRotationFadeTime);
      f.field("roadLimitCrashAudioVolumeGraph", &Motorbike::roadLimitCrashAudioVolumeGraph);
      f.field("AIController", &Motorbike::AIController);
      f.field("userInputControllerPath", &Motorbike::userInputControllerPath);
      f.field("halfShadow", &Motorbike::halfShadow).field("effects", &Motorbike::effects);
    }
  };

  struct Rider {
    float motionFade = 14;
    // Breathing offset of the rider in degrees over a looping 3 s phase.
    engine::AnimationCurve breathGraph;

    template <class F>
    static void Declare(F& f) {
      f.field("motionFade", &Rider::motionFade).field("breathGraph", &Rider::breathGraph);
    }
  };

  // One entry of the authoring list that swaps materials between the shaders
  // used while authoring and those of the build.
  struct ChangeShader {
    std::string name;
    bool use = true;
    engine::Ref<engine::MaterialAsset> targetMaterial;
    std::string defaultShader;
    std::string buildShader;

    template <class F>
    static void Declare(F& f) {
      f.field("name", &ChangeShader::name).field("use", &ChangeShader::use);
      f.field("targetMaterial", &ChangeShader::targetMaterial).field("defaultShader", &ChangeShader::defaultShader);
      f.field("buildShader", &ChangeShader::buildShader);
    }
  };

  float gravityAcceleration = 9.81f;
  float KPH_To_msec = 3.6f;
  float physicsRaycastGap = 0.001f;
  float shadowDepth = 10;
  float shadowHeight = 0.02f;
  Motorbike motorbike;
  Rider rider;
  std::vector<ChangeShader> changeShaders;
  // Unlit materials that take the colour of the scene's light.
  std::vector<engine::Ref<engine::MaterialAsset>> noDiffuseTransparentMaterials;

  template <class F>
  static void Declare(F& f) {
    f.field("gravityAcceleration", &GameEnvironment::gravityAcceleration);
    f.field("KPH_To_msec", &GameEnvironment::KPH_To_msec);
    f.field("physicsRaycastGap", &GameEnvironment::physicsRaycastGap);
    f.field("shadowDepth", &GameEnvironment::shadowDepth).field("shadowHeight", &GameEnvironment::shadowHeight);
    f.field("motorbike", &GameEnvironment::motorbike).field("rider", &GameEnvironment::rider);
    f.field("changeShaders", &GameEnvironment::changeShaders);
    f.field("noDiffuseTransparentMaterials", &GameEnvironment::noDiffuseTransparentMaterials);
  }

  // Refuses authored numbers that would divide by zero or throw the ride off
  // (each logged with the file and member, its default used).
  void OnEnable() override;

  // The running game's environment (the application root's), or the authored
  // asset when no root is up (a race scene opened on its own, tests).
  static GameEnvironment* Current();

  float KPH_to_msec(float kph) const { return kph / KPH_To_msec; }
  static float fkm_to_mile(float km) { return km * 0.621371f; }
  static double km_to_mile(double km) { return km * 0.6213709712028503; }
  // Metres needed to slow from `now` to `target` (km/h) with the brake torque;
  // 0 when already slow enough or when there is no brake torque at all.
  float GetBrakingDistance(float now, float target, float brakeTorque) const;
  // The suspension's share of one frame's gravity at the speed.
  float GravityToMotorbikeSuspensionHeightForce(float gravity, float speed) const;

  // The user settings' speed unit; KPH while no settings are reachable.
  static GameSetting::SpeedUnit speedUnit();
  // "MPH" or "KPH".
  static std::string localizeSpeedUnit();
  // "100KPH", "62.1MPH" (thousands grouped by ",", one decimal, none when
  // whole; the unit only when asked for). Built in StringBuilderTool::sb.
  static std::string ToLocalizeSpeedString(double kph, bool unit);
  // As the speed text, of metres (or miles in MPH) divided by `divisor`, with
  // the unit "km" or "mi".
  static std::string ToLocalizeDistanceString(double metres, double divisor, bool unit);

  // Gives every material of noDiffuseTransparentMaterials the light's colour
  // times its intensity, each channel clamped to 0..1, alpha 1.
  void set_light(const engine::Light* value);
  // The light of the scene object "Directional light", handed to set_light; null when none.
  engine::Light* SetLightOfScene();

  // Authoring tools of the shader swap list.
  void NowShadersToDefaultShaders();
  void ChangeDefaultShaders();
  void ChangeBuildShaders();
  void SortChangeShaders();
  void SortNoDiffuseTransparentMaterials();

 private:
  // Refreshes each entry's name and gives the materials in use that shader.
  void GiveShaders(std::string ChangeShader::*shader);
};
