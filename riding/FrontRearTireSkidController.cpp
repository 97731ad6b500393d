/*
 * Keeps two skid emitters in step: each call goes to both, and an empty reference is skipped, so
 * one mark alone still works.
 */
#include "riding/FrontRearTireSkidController.h"

#include "engine/scene/GameObject.h"
#include "riding/MotorbikeModel.h"

REGISTER_COMPONENT(FrontRearTireSkidController);

void FrontRearTireSkidController::Initialize(MotorbikeModel* model) {
  engine::Transform* t = transform();
  t->SetParent(nullptr, false);
  // With no parent, these local values are world values too, so the object rests at the world
  // origin and no longer moves with the bike.
  t->set_localPosition(engine::Vector3::zero());
  t->set_localEulerAngles(engine::Vector3::zero());
  t->set_localScale(engine::Vector3::one());
  // Without a model the emitters keep whatever source they had, yet the object is still switched
  // on below.
  if (model) {
    if (frontTireBrakeSkid) frontTireBrakeSkid->source = model->position.frontWheelBottom.get();
    if (rearTireBrakeSkid) rearTireBrakeSkid->source = model->root.get();
  }
  gameObject()->SetActive(true);
}

void FrontRearTireSkidController::set_brakeRightOffset(float value) {
  if (frontTireBrakeSkid) frontTireBrakeSkid->rightOffset = value;
  if (rearTireBrakeSkid) rearTireBrakeSkid->rightOffset = value;
}

void FrontRearTireSkidController::set_brakeWidth(float value) {
  if (frontTireBrakeSkid) frontTireBrakeSkid->width = value;
  if (rearTireBrakeSkid) rearTireBrakeSkid->width = value;
}

void FrontRearTireSkidController::AddBrake() {
  if (frontTireBrakeSkid) frontTireBrakeSkid->AddSkid();
  if (rearTireBrakeSkid) rearTireBrakeSkid->AddSkid();
}

void FrontRearTireSkidController::UnactiveBrake() {
  if (frontTireBrakeSkid) frontTireBrakeSkid->Unactive();
  if (rearTireBrakeSkid) rearTireBrakeSkid->Unactive();
}
