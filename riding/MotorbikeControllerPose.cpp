// The pose of a riding motorbike: pitch clamp and lean roll of the root,
// wheels, fork and handlebar, muffler, skid sounds and marks, and the
// visible body following the root.
#include <cmath>
#include <string>

#include "app/GameEnvironment.h"
#include "core/SingleTool.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "riding/FrontRearTireSkidController.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/ParticleController.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// Priority decides the volume: wheel slip wins over the brake, loose ground gives silence, and
// only then does a locked wheel count, and only while a wheel is down and the bike moves. Without
// brake pressure slip alone can sound. The result stays in v.tireBrakeSkidVolume, which
// SkidMarkProcess reads, so sound, dust and marks agree.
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

// The volume is the share of the handlebar's full angle that the curve loses: 9 degrees lost of a
// maximum of 45 gives 0.2. The test on handle.maxAngle keeps the division away from zero.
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
  // Copied ahead of the null check, so the value stays current on a model that has no skid
  // controller.
  v.ts_brake = v.tireBrakeSkidVolume;
  if (!skid) return;
  if (v.ts_brake > 0) {
    // The contact patch moves sideways as the bike leans, so the mark shifts with the signed lean
    // ratio; upright gives no shift.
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

// Builds a fresh shadow object at the root, with two half shadows as children that ShadowProcess
// can stretch separately. The authored shadow only lends its name and scale and is then destroyed;
// when there is none, the scale already held in v.pt_baseShadowScale is used.
void MotorbikeController::ShadowSetup() {
  MotorbikeModel* m = model.get();
  engine::Transform* root = m->root.get();
  std::string shadowName = "Shadow";
  if (engine::Transform* authored = m->shadow.get()) {
    v.pt_baseShadowScale = authored->localScale();
    // The name is copied before the object that owns it is destroyed.
    shadowName = authored->gameObject()->name();
    engine::DestroyImmediate(authored->gameObject());
  }
  if (engine::Transform* old = v.pt_shadow.get()) engine::DestroyImmediate(old->gameObject());
  auto* shadow = new engine::GameObject(shadowName);
  v.pt_shadow = shadow->transform();
  shadow->transform()->set_position(root->position());
  shadow->transform()->set_rotation(root->rotation());
  engine::Prefab* half = env_->motorbike.halfShadow.get();
  if (!half) {
    // With no prefab the halves must be null, because ShadowProcess tests these references before
    // scaling them.
    v.pt_leftHalfShadow = v.pt_rightHalfShadow = nullptr;
    return;
  }
  const Vector3& base = v.pt_baseShadowScale;
  // Negating the rear wheel's offset moves the halves the other way along the bike: a wheel at
  // -0.7 puts them at 0.7.
  float z = m->position.rearWheel ? -m->position.rearWheel->localPosition().z : 0;
  auto make = [&](const Vector3& scale) {
    engine::GameObject* go = engine::Instantiate(static_cast<const engine::Object*>(half), shadow->transform());
    engine::Transform* t = go->transform();
    t->set_localPosition({0, env_->shadowHeight, z});
    t->set_localEulerAngles(Vector3::zero());
    t->set_localScale(scale);
    return t;
  };
  v.pt_leftHalfShadow = make({-base.x, base.y, base.z});  // mirrored
  v.pt_rightHalfShadow = make(base);
}

void MotorbikeController::ShadowProcess() {
  engine::Transform* shadow = v.pt_shadow.get();
  if (!shadow) return;
  engine::Transform* root = model->root.get();
  Vector3 p = root->position();
  // Only x and z come from the bike. The height is the ground's, so the shadow stays down while
  // the bike is in the air.
  shadow->set_position({p.x, v.g_shadowDepth, p.z});
  // A zero vector has no direction to look along, so the last rotation is kept.
  if (v.g_shadowForward.sqrMagnitude() > 0) shadow->set_rotation(Quaternion::LookRotation(v.g_shadowForward));
  shadow->Rotate({0, 0, v.g_shadowZAngle});
  Vector3 e = shadow->eulerAngles();
  // Pitch and roll stay as the ground gave them; only the heading is taken from the bike.
  shadow->set_eulerAngles({e.x, root->eulerAngles().y, e.z});

  // The half on the side of the lean grows, the other shrinks.
  const Vector3& base = v.pt_baseShadowScale;
  float a = shortShadowAddLength * lean.uNowRatio;
  // Stops the shrinking half at zero width, since a change of sign would mirror it. With base.x
  // 0.5 and a change of -0.6, a becomes -0.5.
  if (base.x + a < 0) a = -base.x;
  float a2 = longShadowAddLength * lean.uNowRatio;
  // The left half keeps its negative x scale, which is what mirrors it. A lean ratio of zero or
  // more gives the left half the short change and the right half the long one.
  float left = lean.nowRatio >= 0 ? -(base.x + a) : -(base.x + a2);
  float right = lean.nowRatio >= 0 ? base.x + a2 : base.x + a;
  if (engine::Transform* l = v.pt_leftHalfShadow.get()) l->set_localScale({left, base.y, base.z});
  if (engine::Transform* r = v.pt_rightHalfShadow.get()) r->set_localScale({right, base.y, base.z});
}

void MotorbikeController::SuspensionHeightProcess(float dt) {
  MotorbikeModel* m = model.get();
  // 1. Gaps between the wheels and the ground under them.
  float frontContact = m->position.frontWheelBottom->position().y;
  // A wheel pressed into the ground counts as no gap, and one hanging in the air drops no further
  // than the suspension's length.
  v.sh_frontWheelBottomToGroundDistance =
      Mathf::Clamp(frontContact - v.g_v3rFrontWheel.hit.point.y, 0.0f, frontSuspensionMaxLength);
  v.sh_rearWheelBottomToGroundDistance =
      Mathf::Clamp(m->root->position().y - v.g_v3rRearWheel.hit.point.y, 0.0f, rearSuspensionMaxLength);

  // 2. Wheels drop into holes and shake on rough ground.
  if (m->frontFork) m->frontFork->PositionFixed(0, v.r_wheelPosition - v.sh_frontWheelBottomToGroundDistance, 0);
  if (m->swingArm) m->swingArm->PositionFixed(0, v.r_wheelPosition - v.sh_rearWheelBottomToGroundDistance, 0);

  // 3. A push compresses the spring while a wheel is down.
  if (wheelOnGround != 0 && suspensionHeightForce > 0) {
    // Compression is negative. A push of 2 over 0.02 s takes the spring from 0 to -0.04, and the
    // lower limit keeps the body from sinking further.
    suspensionHeightCompressSpring -= suspensionHeightForce * dt;
    v.sh_positionTarget =
        std::fmax(suspensionHeightCompressSpring * suspensionHeightSpringLength, suspensionHeightDownLimit);
    // The spring is negative here, so this sum wears the push down, faster the deeper the spring
    // is pressed.
    suspensionHeightForce =
        std::fmax(suspensionHeightForce + dt * suspensionHeightCompressSpring * suspensionHeightDamping, 0.0f);
  }
  // 4. And it springs back.
  if (suspensionHeightCompressSpring < 0) {
    // Runs in the same frame as a push too, so the two work against each other; the minimum stops
    // the return at rest.
    suspensionHeightCompressSpring = std::fmin(suspensionHeightCompressSpring + suspensionHeightSpringReturn * dt, 0.0f);
    v.sh_positionTarget =
        std::fmax(suspensionHeightSpringLength * suspensionHeightCompressSpring, suspensionHeightDownLimit);
  }
  // 5. The body on its rest position (seat offset included) plus the compression.
  if (v.sh_position != v.sh_positionTarget) {
    v.sh_position = v.sh_positionTarget;
    if (m->body) m->body->PositionFixed(0, v.sh_positionTarget, 0);
  }
}

// Pitches the body by the rate of change of the followed speed: negative when gaining speed,
// positive when losing it. With a maximum of 5 and a damping of 50, a rate of 20 asks for -2
// degrees and a rate of 80 is held at -5.
void MotorbikeController::SuspensionRollProcess(float dt) {
  float d = followSpeed.diff;
  if (d > 0)
    v.sr_angleTarget = -std::fmin(rearSuspensionMaxAngle * d / rearSuspensionDamping, rearSuspensionMaxAngle);
  else if (d < 0)
    v.sr_angleTarget = std::fmin(-frontSuspensionMaxAngle * d / frontSuspensionDamping, frontSuspensionMaxAngle);
  else
    v.sr_angleTarget = 0;
  // Limits the turn per second, so a sudden change of rate cannot make the body jump.
  suspensionAngle = Mathf::MoveTowards(suspensionAngle, v.sr_angleTarget, SUSPENSION_ROLL_FADE * dt);
  if (model->body) model->body->RotateFixed(suspensionAngle, 0, 0);
}

void MotorbikeController::PoseProcess(float dt) {
  MotorbikeModel* m = model.get();
  engine::Transform* root = m->root.get();

  // 1. Pitch held within its limits, roll into the lean.
  Vector3 e = root->localEulerAngles();
  // Angles are brought to the range around zero before the clamp; otherwise a pitch of 350 would
  // be held at the upper limit instead of counting as -10.
  v.angle = {xLimitAngleOnEnv.Clamp(SingleTool::To180Angle(e.x)), SingleTool::To180Angle(e.y), -lean.nowAngle};
  root->set_localEulerAngles(v.angle);

  // 2. Wheels; locked ones stop turning.
  if (speed.now != 0) {
    // The distance covered in this step is signed, so the wheels turn backwards in reverse.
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
    // The difference was taken between unsigned angles, so the sign puts the side back. A curve of
    // 20 degrees with a lean of 12 leaves 8, or -8 for a negative sign.
    forkAngle = v.pt_forkAngle * handle.sign;
    handle.showNow = handle.maxAngle > 0 ? forkAngle / handle.maxAngle : 0;
    v.pt_handleShowAngle = handle.showNow * handle.showMaxAngle;
  }
  if (m->frontFork) m->frontFork->RotateFixed(0, forkAngle, 0);
  if (m->handle) m->handle->RotateFixed(0, v.pt_handleShowAngle, 0);

  // 4. Shadow.
  ShadowProcess();

  // 5. Suspension, body pitch, muffler and skid marks.
  SuspensionHeightProcess(dt);
  SuspensionRollProcess(dt);
  MufflerProcess(dt);
  // Needs the volume that BrakeSkidProcess left behind.
  SkidMarkProcess();

  // 6. The visible body: height and pitch smoothed, heading and roll at once.
  if (engine::Transform* render = m->render.get()) {
    const auto& envBike = env_->motorbike;
    Vector3 target = root->position();
    target.y += lean.tireHeightOffset * lean.uNowRatio;
    Vector3 p = render->position();
    // The factor is the share of the gap closed in this frame: 0.02 s with a fade time of 0.1
    // closes a fifth. A fade time of zero follows at once.
    float y = Mathf::Lerp(p.y, target.y, envBike.rednerPositionFadeTime > 0 ? dt / envBike.rednerPositionFadeTime : 1);
    render->set_position({target.x, y, target.z});
    v.pt_renderRotation = Quaternion::Lerp(
        v.pt_renderRotation, root->rotation(), envBike.renderRotationFadeTime > 0 ? dt / envBike.renderRotationFadeTime : 1);
    Vector3 smooth = v.pt_renderRotation.eulerAngles();
    Vector3 now = root->eulerAngles();
    // The wheelie angle is taken off after the smoothing and is not stored in v.pt_renderRotation,
    // so it shows without delay and does not build up.
    render->set_eulerAngles({smooth.x - willy.nowAngle, now.y, now.z});
  }
}
