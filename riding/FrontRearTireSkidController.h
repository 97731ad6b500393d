// The brake skid marks of one motorbike: the front and the rear tire's.
#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "riding/TireSkidController.h"

class MotorbikeModel;

class FrontRearTireSkidController : public engine::Component {
 public:
  engine::Ref<TireSkidController> frontTireBrakeSkid;
  engine::Ref<TireSkidController> rearTireBrakeSkid;

  template <class F>
  static void Declare(F& f) {
    f.field("frontTireBrakeSkid", &FrontRearTireSkidController::frontTireBrakeSkid);
    f.field("rearTireBrakeSkid", &FrontRearTireSkidController::rearTireBrakeSkid);
  }

  // Frees the object from the model, follows the model's front contact and
  // root with the two marks, and switches it on.
  void Initialize(MotorbikeModel* model);
  float brakeRightOffset() const { return frontTireBrakeSkid ? frontTireBrakeSkid->rightOffset : 0; }
  void set_brakeRightOffset(float value);
  float brakeWidth() const { return frontTireBrakeSkid ? frontTireBrakeSkid->width : 0; }
  void set_brakeWidth(float value);
  void AddBrake();
  void UnactiveBrake();
};
