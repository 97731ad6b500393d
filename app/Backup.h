// Authored sets of motorbike tuning values kept from earlier versions (nothing reads them).
#pragma once
#include <vector>

#include "app/EasyDataAsset.h"
#include "engine/math/AnimationCurve.h"

// Passing itself to the base makes the inherited LoadAsset return a Backup, or null for a resource
// of another type.
class Backup : public EasyDataAsset<Backup> {
 public:
  static inline const std::string ASSET_PATH = "Prefab/Manager/Backup";

  // One set of tuning values. Declare hands each member to the visitor under a name, so a new
  // member needs an entry there to be seen by it.
  struct Motorbike {
    float topSpeed = 0;
    engine::AnimationCurve torqueGraph;
    float torque = 0;
    float torqueResistance = 0;
    float curveResistance = 0;
    engine::AnimationCurve brakeGraph;
    float brakeTorque = 0;
    float brakeTorqueResistance = 0;
    // Starts as six zeros, so indexes 0 to 5 exist even in a set that has had no values filled in.
    std::vector<float> changeGearSpeedRatios = std::vector<float>(6);

    template <class F>
    static void Declare(F& f) {
      f.field("topSpeed", &Motorbike::topSpeed).field("torqueGraph", &Motorbike::torqueGraph);
      f.field("torque", &Motorbike::torque).field("torqueResistance", &Motorbike::torqueResistance);
      f.field("curveResistance", &Motorbike::curveResistance).field("brakeGraph", &Motorbike::brakeGraph);
      f.field("brakeTorque", &Motorbike::brakeTorque).field("brakeTorqueResistance", &Motorbike::brakeTorqueResistance);
      f.field("changeGearSpeedRatios", &Motorbike::changeGearSpeedRatios);
    }
  };

  Motorbike redhon2015ZBF300R, cClass, bClass, aClass, sClass, ssClass;

  // The data container's backup object, taken on first use.
  static Backup* instance();

  template <class F>
  static void Declare(F& f) {
    f.field("redhon2015ZBF300R", &Backup::redhon2015ZBF300R).field("cClass", &Backup::cClass);
    f.field("bClass", &Backup::bClass).field("aClass", &Backup::aClass);
    f.field("sClass", &Backup::sClass).field("ssClass", &Backup::ssClass);
  }

 private:
  // Shared by all callers and filled by instance() only while it is empty; being inline, it needs
  // no definition in a source file.
  static inline engine::Ref<Backup> instance_;
};
