// The catalogue record of a motorbike: ratings, upgrade costs, usable oils and tires.
#pragma once
#include <vector>

#include "app/SceneObjectData.h"

class MotorbikeController;

class MotorbikeData : public SceneObjectData {
 public:
  static inline const std::string INDEX_REWARD_KEY = "indexReward";
  enum class MotorbikeType { None = 0, Scooter, Touring, Adventure, Cruiser, SuperSport, Sport, DualSport };
  struct UpgradeRequired {
    int piece = 1;
    int coin = 1;
    template <class F>
    static void Declare(F& f) {
      f.field("piece", &UpgradeRequired::piece).field("coin", &UpgradeRequired::coin);
    }
  };

  // Set on the template once the driving model exists.
  engine::Ref<MotorbikeController> controller;
  MotorbikeType type = MotorbikeType::None;
  std::string engineType;
  int engineSize = 0;
  int defaultEngineOilID = -1;
  std::vector<int> usableEngineOilIDs;
  std::string frontTireType, rearTireType;
  int defaultTireID = -1;
  std::vector<int> usableTireIDs;
  engine::Ref<engine::Object> icon;
  float speed = 0, torque = 0, curve = 0, brake = 0;
  float upgradeSpeed = 0, upgradeTorque = 0, upgradeCurve = 0, upgradeBrake = 0;
  int starRate = 2;
  std::vector<UpgradeRequired> upgradeRequireds = std::vector<UpgradeRequired>(15);
  float baseSpeedPoint = 0, baseTorquePoint = 0, baseCurvePoint = 0, baseBrakePoint = 0;

  // Plain preference "indexReward" + ID: rewarded videos watched toward this bike.
  int indexReward() const;
  void set_indexReward(int value);

  // value x level (0 at or below level 0); with limit, level stops at the highest upgrade level.
  float GetUpgradeValue(float value, float level, bool limit) const;
  // step once per started level, at most once per upgrade level.
  float GetUpgradeValue(float level, float step) const;

  void OnEnable() override;

  template <class F>
  static void Declare(F& f) {
    SceneObjectData::Declare(f);
    // Authored as "motorbikeType": "type" names the component in a template.
    f.field("motorbikeType", &MotorbikeData::type).field("engineType", &MotorbikeData::engineType);
    f.field("engineSize", &MotorbikeData::engineSize).field("defaultEngineOilID", &MotorbikeData::defaultEngineOilID);
    f.field("usableEngineOilIDs", &MotorbikeData::usableEngineOilIDs);
    f.field("frontTireType", &MotorbikeData::frontTireType).field("rearTireType", &MotorbikeData::rearTireType);
    f.field("defaultTireID", &MotorbikeData::defaultTireID).field("usableTireIDs", &MotorbikeData::usableTireIDs);
    f.field("icon", &MotorbikeData::icon);
    f.field("speed", &MotorbikeData::speed).field("torque", &MotorbikeData::torque);
    f.field("curve", &MotorbikeData::curve).field("brake", &MotorbikeData::brake);
    f.field("upgradeSpeed", &MotorbikeData::upgradeSpeed).field("upgradeTorque", &MotorbikeData::upgradeTorque);
    f.field("upgradeCurve", &MotorbikeData::upgradeCurve).field("upgradeBrake", &MotorbikeData::upgradeBrake);
    f.field("starRate", &MotorbikeData::starRate).field("upgradeRequireds", &MotorbikeData::upgradeRequireds);
    f.field("baseSpeedPoint", &MotorbikeData::baseSpeedPoint).field("baseTorquePoint", &MotorbikeData::baseTorquePoint);
    f.field("baseCurvePoint", &MotorbikeData::baseCurvePoint).field("baseBrakePoint", &MotorbikeData::baseBrakePoint);
  }
};
