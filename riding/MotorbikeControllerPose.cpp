// The pose of a riding motorbike: pitch clamp and lean roll of the root,
// wheels, fork and handlebar, muffler, skid sounds and marks, and the
// visible body following the root.
#include <cmath>

#include "app/GameEnvironment.h"
#include "core/SingleTool.h"
#include "engine/math/Mathf.h"
#include "riding/FrontRearTireSkidController.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/ParticleController.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void MotorbikeController::BrakeSkidProcess() {
  float volume;
  if (accelerationBrakeHandleEnable && brakeOilPressure > 0) {
    if (tireSlip > 0)
      volume = tireSlip;
    else if (v.r_roadResistanceSubRoadCurb > 0)
      volume = 0;  // loose ground takes no marks
    else
      volume = wheelOnGround != 0 && speed.uNow != 0 ? tireLock : 0;
  } else {
    volume = tireSlip > 0 ? tireSlip : 0;
  }
  v.tireBrakeSkidVolume = volume;
  tireBrakeSkidAudio.SetVolume(volume);
  if (MotorbikeModel* m = model.get())
    if (ParticleController* dust = m->roadSkidDust.get()) dust->set_quantity(volume);
}

void MotorbikeController::CurveSkidProcess() {
  float volume = 0;
  if (wheelOnGround != 0 && !(v.r_roadResistanceSubRoadCurb > 0) && handle.maxAngle > 0)
    volume = curve.uLosingAngle / handle.maxAngle;
  v.tireCurveSkidVolume = volume;
  tireCurveSkidAudio.SetVolume(volume);
}

void MotorbikeController::SkidMarkProcess() {
  MotorbikeModel* m = model.get();
  FrontRearTireSkidController* skid = m ? m->frontRearTireSkid.get() : nullptr;
  v.ts_brake = v.tireBrakeSkidVolume;
  if (!skid) return;
  if (v.ts_brake > 0) {
    skid->set_brakeRightOffset(lean.nowRatio * TIRE_BRAKE_SKID_RIGHT_OFFSET);
    skid->set_brakeWidth(TIRE_BRAKE_SKID_WIDTH * v.ts_brake);
    // On one wheel only the rear leaves a mark.
    if (willy.nowRatio != 0) {
      if (skid->rearTireBrakeSkid) skid->rearTireBrakeSkid->AddSkid();
    } else {
      skid->AddBrake();
    }
  } else {
    skid->UnactiveBrake();
  }
}

void MotorbikeController::PoseProcess(float dt) {
  MotorbikeModel* m = model.get();
  engine::Transform* root = m->root.get();

  // 1. Pitch held within its limits, roll into the lean.
  Vector3 e = root->localEulerAngles();
  v.angle = {xLimitAngleOnEnv.Clamp(SingleTool::To180Angle(e.x)), SingleTool::To180Angle(e.y), -lean.nowAngle};
  root->set_localEulerAngles(v.angle);

  // 2. Wheels; locked ones stop turning.
  if (speed.now != 0) {
    if (m->frontWheel)
      m->frontWheel->Rotate({speed.now_mms * speedToFrontWheelRotateAngle * v.m_tireLockElse, 0, 0});
    if (m->rearWheel)
      m->rearWheel->Rotate({speed.now_mms * speedToRearWheelRotateAngle * v.m_tireLockElse, 0, 0});
  }

  // 3. Fork and handlebar show the steering the lean does not take up.
  v.pt_forkAngle = curve.uNowAngle - lean.uNowAngle;
  float forkAngle = 0;
  if (v.pt_forkAngle <= 0) {
    handle.showNow = 0;
    v.pt_handleShowAngle = 0;
  } else {
    forkAngle = v.pt_forkAngle * handle.sign;
    handle.showNow = handle.maxAngle > 0 ? forkAngle / handle.maxAngle : 0;
    v.pt_handleShowAngle = handle.showNow * handle.showMaxAngle;
  }
  if (m->frontFork) m->frontFork->RotateFixed(0, forkAngle, 0);
  if (m->handle) m->handle->RotateFixed(0, v.pt_handleShowAngle, 0);

  // 5. Muffler and skid marks.
  MufflerProcess(dt);
  SkidMarkProcess();

  // 6. The visible body: height and pitch smoothed, heading and roll at once.
  if (engine::Transform* render = m->render.get()) {
    const auto& envBike = env_->motorbike;
    Vector3 target = root->position();
    target.y += lean.tireHeightOffset * lean.uNowRatio;
    Vector3 p = render->position();
    float y = Mathf::Lerp(p.y, target.y, envBike.rednerPositionFadeTime > 0 ? dt / envBike.rednerPositionFadeTime : 1);
    render->set_position({target.x, y, target.z});
    v.pt_renderRotation = Quaternion::Lerp(
        v.pt_renderRotation, root->rotation(), envBike.renderRotationFadeTime > 0 ? dt / envBike.renderRotationFadeTime : 1);
    Vector3 smooth = v.pt_renderRotation.eulerAngles();
    Vector3 now = root->eulerAngles();
    render->set_eulerAngles({smooth.x - willy.nowAngle, now.y, now.z});
  }
}
