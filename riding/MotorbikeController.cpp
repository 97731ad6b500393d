/*
 * Moves a race motorbike by its own arithmetic instead of by physics forces. InitializePlay clones
 * the display model, sets it on the ground and runs one frame at once; after that Update turns
 * throttle, brake and handlebar input into forces, a speed and a step of the model's root,
 * straight or around a turning circle. Ground, forward-probe, pose and track-position steps follow
 * in that order, while FixedUpdate runs the ground physics step. The steps share their working
 * values through v, so their order matters. A crash halts the frame steps until the respawn clears
 * the flag.
 */
#include "riding/MotorbikeController.h"

#include <cmath>
#include <string>

#include "app/GameEnvironment.h"
#include "core/SingleTool.h"
#include "app/MotorbikeData.h"
#include "app/GameSetting.h"
#include "core/AuthoredNumber.h"
#include "core/AudioController.h"
#include "core/AudioObject.h"
#include "core/CTime.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "race/InGameManager.h"
#include "riding/BrakeLightController.h"
#include "riding/FrontRearTireSkidController.h"
#include "riding/MotorbikeModel.h"
#include "riding/ParticleController.h"
#include "riding/RiderController.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

REGISTER_COMPONENT(MotorbikeController);

// ------------------------------------------------------------ records

void MotorbikeController::Speed::SetNow(float value, float dt) {
  // The old values have to be saved before they are overwritten, here and for int_before below;
  // otherwise int_isDiff could not see a change.
  before = now;
  // reduce is a one-time deduction: whatever was put there since the last call comes off this
  // speed, and it is cleared below so that it does not come off again.
  now = value - reduce;
  uNow = std::fabs(now);
  float kph = 3.6f;
  if (GameEnvironment* env = GameEnvironment::Current()) kph = env->KPH_To_msec;
  // At the fallback factor 3.6, a speed of 72 gives 20 m/s, and with a dt of 0.02 now_mms is 0.4
  // m, the distance covered in this step.
  now_ms = now / kph;
  uNow_ms = std::fabs(now_ms);
  now_mms = now_ms * dt;
  uNow_mms = uNow_ms * dt;
  reduce = 0;
  int_before = int_now;
  int_now = static_cast<int>(now);  // toward zero
  int_uNow = std::abs(int_now);
  // True only when the whole number changes: 59.9 to 60.1 counts as a change from 59 to 60, while
  // -0.5 to 0.5 does not, since both cut to 0.
  int_isDiff = int_before != int_now;
}

// The pending deduction is dropped first, or the speed would come out as minus that amount.
// int_isDiff is cleared afterwards because the drop to 0 would otherwise be reported as a change.
void MotorbikeController::Speed::Reset() {
  reduce = 0;
  SetNow(0, 0);
  int_isDiff = false;
}

// Follows the speed at once when it grows or changes sign, and eases back by at most force * dt
// when it shrinks toward zero. With now at 100, force 50 and dt 0.02, a speed of 90 moves it to
// 99. diff is measured against the followed value, not against the previous real speed.
void MotorbikeController::FollowSpeed::SetNow(float speed, float dt) {
  // A step of no time has no rate of change: the last one stands.
  if (dt > 0) diff = (speed - now) / dt;
  if (speed >= 0) {
    if (speed > now)
      now = speed;
    else if (speed < now)
      now = std::fmax(now - force * dt, speed);
  } else {
    // The mirror case for reversing: a more negative speed is taken at once, a less negative one
    // is approached step by step.
    if (speed < now)
      now = speed;
    else if (speed > now)
      now = std::fmin(now + force * dt, speed);
  }
}

// Moves the handlebar toward its target at a rate that the road surface can change. With fade 3,
// an offset of -1 and dt 0.02 it moves by 0.04. The rate stops at 0, so a strong negative offset
// freezes the handlebar instead of driving it away from the target.
void MotorbikeController::Handle::Update(float fadeOffset, float dt) {
  now = Mathf::MoveTowards(now, target, std::fmax(0.0f, fade + fadeOffset) * dt);
  SetNow(now);
}

void MotorbikeController::Handle::SetNow(float value) {
  now = value;
  uNow = std::fabs(now);
  nowAngle = now * maxAngle;
  // Zero counts as positive, so sign is always 1 or -1 and can be used as a factor for the side of
  // the turn.
  sign = now >= 0 ? 1.0f : -1.0f;
}

// Clears the target and showNow as well, which SetNow leaves alone. The settings maxAngle and fade
// are kept.
void MotorbikeController::Handle::Reset() {
  target = now = showNow = 0;
  uNow = 0;
  nowAngle = 0;
  sign = 1;
}

// Splits the handlebar angle into what the bike really turns and what it loses to speed: a handle
// at 30 with a curve of 18 loses 12.
void MotorbikeController::Curve::SetNowAngle(float handleAngle, float curveAngle) {
  nowAngle = curveAngle;
  uNowAngle = std::fabs(curveAngle);
  losingAngle = handleAngle - curveAngle;
  uLosingAngle = std::fabs(losingAngle);
}

void MotorbikeController::Lean::SetNowAngle(float value) {
  nowAngle = value;
  // A bike authored with no lean angle gets a ratio of 0 instead of a division by zero.
  nowRatio = maxAngle != 0 ? value / maxAngle : 0;
  uNowAngle = std::fabs(value);
  uNowRatio = std::fabs(nowRatio);
}

void MotorbikeController::Audio::Play(engine::Transform* parentObj, float volume) {
  AudioController* sound = AudioController::instance();
  if (!sound) return;
  // The item is looked up by ID on the first play and kept, so changing ID afterwards has no
  // effect once a lookup has succeeded. While the lookup finds nothing, the sound is played by ID
  // and the lookup is tried again next time.
  if (!_baseItem) _baseItem = sound->IDToBaseItem(ID);
  obj = _baseItem ? sound->Play(*_baseItem, parentObj, volume, 0) : sound->Play(ID, parentObj, volume, 0);
}

void MotorbikeController::Audio::Stop() {
  if (AudioObject* o = obj.get()) o->Stop();
  obj = nullptr;
}

void MotorbikeController::Audio::SetVolume(float v) {
  // Without a current sound object this does nothing, so volumes can be set every frame whether or
  // not the sound ever started. Stop and SetPitch behave the same way.
  if (AudioObject* o = obj.get()) o->set_volume(v);
}

void MotorbikeController::Audio::SetPitch(float p) {
  if (AudioObject* o = obj.get()) o->set_pitch(p);
}

MotorbikeController::ProcessVariable::ProcessVariable()
    : m_gearUpRandomCheck(GEAR_UP_AUDIO_RANDOM_COUNT, GEAR_UP_AUDIO_RANDOM_PERCENT, 50),
      bf_activateRandomCheck(BACKFIRE_RANDOM_COUNT, BACKFIRE_RANDOM_PERCENT, 50) {}

// ------------------------------------------------------------ input state

void MotorbikeController::set_accelerator(float value) {
  // Throttle, brake and reverse exclude each other, and each of the three setters clears the other
  // two whatever value it is given. The last call wins: set_accelerator(0) after set_brake(1)
  // releases the brake.
  accelerator_ = value;
  fuelInjection = value;
  reverse_ = false;
  brake_ = 0;
  brakeOilPressure = 0;
}

void MotorbikeController::set_brake(float value) {
  brake_ = value;
  brakeOilPressure = value;
  accelerator_ = 0;
  fuelInjection = 0;
  reverse_ = false;
}

void MotorbikeController::set_reverse(bool value) {
  // Passing false also clears throttle and brake, so this call should not follow an input that is
  // meant to stay.
  reverse_ = value;
  accelerator_ = 0;
  fuelInjection = 0;
  brake_ = 0;
  brakeOilPressure = 0;
}

void MotorbikeController::set_turnOn(bool value) {
  turnOn_ = value;
  // Switching off silences both engine sounds at once without stopping them. Switching on sets no
  // volume here.
  if (!value) {
    engineAudio1.SetVolume(0);
    engineAudio2.SetVolume(0);
  }
}

// ------------------------------------------------------------ derived values

float MotorbikeController::TotalTorque(float speedKph) const {
  // The resistance is the percentage of torque lost per 100 km/h. A torque of 200 with resistance
  // 10 gives 180 at 100 km/h. Before Awake has set env_ nothing is lost.
  float t = torque + torqueOffset1 + torqueOffset2 + torqueOffset3;
  float resistance = env_ ? env_->motorbike.torqueResistance : 0;
  return t - speedKph * 0.01f * (t * 0.01f * resistance);
}

float MotorbikeController::TotalBrakeTorque(float speedKph) const {
  // The same percentage rule as for the drive torque, with two offsets instead of three.
  float b = brakeTorque + brakeTorqueOffset1 + brakeTorqueOffset2;
  float resistance = env_ ? env_->motorbike.brakeTorqueResistance : 0;
  return b - speedKph * 0.01f * (b * 0.01f * resistance);
}

float MotorbikeController::TotalLocalTorque(float speedKph) const {
  // Here the bike's own resistance is a fixed amount per 100 km/h, not a percentage: a torque of
  // 200 with resistance 10 gives 185 at 150 km/h.
  return torque + torqueOffset1 + torqueOffset2 + torqueOffset3 - speedKph * 0.01f * torqueResistance;
}

float MotorbikeController::TotalLocalBrakeTorque(float speedKph) const {
  return brakeTorque + brakeTorqueOffset1 + brakeTorqueOffset2 - speedKph * 0.01f * brakeTorqueResistance;
}

float MotorbikeController::forwardDriveAngle() const {
  MotorbikeModel* m = model.get();
  if (!m || !m->root) return 0;
  Vector3 f = m->root->forward();
  // Flattened so that a slope or a wheelie does not count as driving off the road's direction. The
  // angle has no sign, so it does not tell left from right.
  f.y = 0;
  // Vector3::Angle gives 0 when either vector has (almost) no length.
  return Vector3::Angle(f, roadLineForwardDirection);
}

// ------------------------------------------------------------ creation

void MotorbikeController::Awake() {
  env_ = GameEnvironment::Current();
  if (!env_) {
    // The asset logs what is wrong with it; the built-in values stand in.
    static GameEnvironment defaults;
    // One set of defaults is shared by all bikes that find no environment. From here on env_ is
    // not null, which MovementProcess and ForwardProcess rely on.
    env_ = &defaults;
  }
  auto fill = [](FlagResistance& r, float brake, float handleR, float move, float curveMove, float curveR) {
    r.brakeResistance = brake;
    r.handleResistance = handleR;
    r.moveResistance = move;
    r.curveMoveResistance = curveMove;
    r.curveResistance = curveR;
  };
  // Adds the values for a resistance that builds up over distance. Normal dirt, dirt and grass get
  // them; the curb gets the fixed resistances alone.
  auto buildUp = [](RoadDistanceResistance& r, float overflow, float limit, float reduce) {
    r.overflowDistance = overflow;
    r.limitDistance = limit;
    r.reduce = reduce;
  };
  fill(roadNormalDirtResistance, ROAD_NORMAL_DIRT_RESISTANCE_BRAKE_RESISTANCE,
       ROAD_NORMAL_DIRT_RESISTANCE_HANDLE_RESISTANCE, ROAD_NORMAL_DIRT_RESISTANCE_MOVE_RESISTANCE,
       ROAD_NORMAL_DIRT_RESISTANCE_CURVE_MOVE_RESISTANCE, ROAD_NORMAL_DIRT_RESISTANCE_CURVE_RESISTANCE);
  buildUp(roadNormalDirtResistance, ROAD_NORMAL_DIRT_RESISTANCE_OVERFLOW_DISTANCE,
          ROAD_NORMAL_DIRT_RESISTANCE_LIMIT_DISTANCE, ROAD_NORMAL_DIRT_RESISTANCE_REDUCE);
  fill(roadCurbResistance, ROAD_CURB_RESISTANCE_BRAKE_RESISTANCE, ROAD_CURB_RESISTANCE_HANDLE_RESISTANCE,
       ROAD_CURB_RESISTANCE_MOVE_RESISTANCE, ROAD_CURB_RESISTANCE_CURVE_MOVE_RESISTANCE,
       ROAD_CURB_RESISTANCE_CURVE_RESISTANCE);
  fill(roadDirtResistance, ROAD_DIRT_RESISTANCE_BRAKE_RESISTANCE, ROAD_DIRT_RESISTANCE_HANDLE_RESISTANCE,
       ROAD_DIRT_RESISTANCE_MOVE_RESISTANCE, ROAD_DIRT_RESISTANCE_CURVE_MOVE_RESISTANCE,
       ROAD_DIRT_RESISTANCE_CURVE_RESISTANCE);
  buildUp(roadDirtResistance, ROAD_DIRT_RESISTANCE_OVERFLOW_DISTANCE, ROAD_DIRT_RESISTANCE_LIMIT_DISTANCE,
          ROAD_DIRT_RESISTANCE_REDUCE);
  fill(roadGrassResistance, ROAD_GRASS_RESISTANCE_BRAKE_RESISTANCE, ROAD_GRASS_RESISTANCE_HANDLE_RESISTANCE,
       ROAD_GRASS_RESISTANCE_MOVE_RESISTANCE, ROAD_GRASS_RESISTANCE_CURVE_MOVE_RESISTANCE,
       ROAD_GRASS_RESISTANCE_CURVE_RESISTANCE);
  buildUp(roadGrassResistance, ROAD_GRASS_RESISTANCE_OVERFLOW_DISTANCE, ROAD_GRASS_RESISTANCE_LIMIT_DISTANCE,
          ROAD_GRASS_RESISTANCE_REDUCE);
  roadNormalDirtAudio.ID = ROAD_NORMAL_DIRT_AUDIO_ID;
  roadCurbAudio.ID = ROAD_CURB_AUDIO_ID;
  roadDirtAudio.ID = ROAD_DIRT_AUDIO_ID;
  roadGrassAudio.ID = ROAD_GRASS_AUDIO_ID;
  roadLimitCrashAudio.ID = ROAD_LIMIT_CRASH_AUDIO_ID;
  windAudio.ID = WIND_AUDIO_ID;
  backfireAudio.ID = BACKFIRE_AUDIO_ID;
  // The two random checks of the working values were drawn as the object was made.
  if (!resultBoard.motorbike) resultBoard.motorbike = this;
  CheckAuthoredNumbers();
}


// Runs from Awake, before a race model is cloned from the display model, so a clone starts with
// the corrected body mass. Each call passes a lowest value, a highest value and a replacement.
void MotorbikeController::CheckAuthoredNumbers() {
  const std::string owner = "motorbike \"" + gameObject()->name() + "\"";
  using AuthoredNumber::Sane;
  // A wheel base near 0 divides the turning circle by nothing; a body height
  // of kilometres casts the ground probes from the sky.
  Sane(wheelBase, 0.3f, 5.0f, 1.4f, owner, "wheelBase");
  Sane(bodyHeight, 0.1f, 5.0f, 1.0f, owner, "bodyHeight");
  Sane(speed.top, 0.0f, 1000.0f, 100.0f, owner, "speed.top");
  Sane(torque, 0.0f, 100000.0f, 0.0f, owner, "torque");
  for (float& ratio : changeGearSpeedRatios) Sane(ratio, 0.0f, 1.0f, 1.0f, owner, "changeGearSpeedRatios");
  for (MotorbikeModel* m : {modelOriginal.get(), model.get()}) {
    auto* body = m ? m->GetComponent<engine::Rigidbody>() : nullptr;
    if (body) Sane(body->mass, 1.0f, 100000.0f, 300.0f, owner, "the model's rigid body mass");
  }
}

void MotorbikeController::OnDestroy() {
  // The race model and its visible body are scene objects of their own.
  if (MotorbikeModel* m = model.get()) {
    // The visible body was detached from the model in InitializePlay, so destroying the model does
    // not take it along. It is reached through the model and therefore goes first.
    if (m->render) engine::Destroy(m->render->gameObject());
    engine::Destroy(m->gameObject());
  }
  if (engine::Transform* shadow = v.pt_shadow.get()) engine::Destroy(shadow->gameObject());
}

void MotorbikeController::ModifyMotorbikeVariable(MotorbikeController* motorbike) {
  if (!motorbike || !motorbike->modelOriginal) return;
  if (auto* body = motorbike->modelOriginal->GetComponent<engine::Rigidbody>()) {
    // Written to the display model, so race models cloned afterwards carry these values; one
    // already cloned keeps its own.
    body->mass = 300;
    body->drag = 0;
  }
}

engine::Transform* MotorbikeController::listenerPoint() const {
  MotorbikeModel* m = model.get();
  if (!m) return nullptr;
  // Sounds attach to the model's listener point if it has one, otherwise to its root. Without a
  // race model the result is null.
  return m->audioListener ? m->audioListener.get() : m->root.get();
}

// ------------------------------------------------------------ show mode

void MotorbikeController::InitializeShow(const Vector3& position, const Vector3& eulerAngles, bool user_) {
  user = user_;
  // With play false, Update and FixedUpdate do nothing, so the display pose set below is not
  // overwritten by the ride.
  play = false;
  turnOn_ = false;
  if (MotorbikeModel* m = model.get()) {
    if (m->render) engine::Destroy(m->render->gameObject());
    engine::Destroy(m->gameObject());
  }
  model = nullptr;
  transform()->set_localPosition(position);
  transform()->set_localEulerAngles(eulerAngles);
  if (MotorbikeModel* m = modelOriginal.get()) {
    m->gameObject()->SetActive(true);
    if (TransformHelper* body = m->body.get()) {
      // The remembered pose is made the default before the seat offset is applied, as for a race.
      // Unlike there, the offset pose is not stored as the new default.
      body->SetMemoryToDefaultPosition();
      body->PositionFixed(SEAT_SUSPENSION_POSITION_OFFSET);
      body->SetMemoryToDefaultRotation();
      body->RotateFixed(SEAT_SUSPENSION_ROTATION_OFFSET);
    }
    if (TransformHelper* arm = m->swingArm.get()) {
      arm->SetMemoryToDefaultPosition();
      arm->DefaultPosition();
      arm->SetMemoryToDefaultRotation();
      arm->DefaultRotation();
    }
  }
  StopAllCoroutines();
}

// ------------------------------------------------------------ race mode

void MotorbikeController::ResetProcessVariable() {
  // Puts the working values in v back to their start. It reads the torque settings, so upgrades to
  // torque and torqueOffset1 must be in place before InitializePlay.
  v.m_clutch = false;
  v.m_CVTSpinReady = true;
  v.m_CVTSpin = false;
  v.m_CVTSpinRatio = 0;
  ComputeGearThresholds();
  v.m_gearPosition = 1;
  // Reset and then UpdatePreset prepare both random checks anew, so a race does not carry on the
  // sequence of the one before.
  v.m_gearUpRandomCheck.Reset();
  v.m_gearUpRandomCheck.UpdatePreset();
  v.bf_activateRandomCheck.Reset();
  v.bf_activateRandomCheck.UpdatePreset();
  v.m_overRPM = false;
  v.m_engineAudioPitch = 0;
  v.m_tireLockElse = 1;
  v.m_engineAudioRatio = 1;
  v.g_v3rFrontWheel.Reset();
  v.g_v3rRearWheel.Reset();
  v.f_v3rForward.Reset();
  v.r_roadResistance.Reset();
  v.r_roadResistanceSubRoadCurb = 0;
  v.r_wheelPosition = 0;
  v.rl_realtimeSinceStartup = 0;
  v.rl_soundPlayed = false;
  v.r_sign = 1;
  v.m_translateForwardTarget = {0, 0, 1};
  v.m_translateUpTarget = v.m_curvePivotAxis = {0, 1, 0};
  // Fixed for the whole race from the torque at this moment. The frame step scales it by the
  // wheelie's height to get torqueOffset3.
  v.w_torque = (torque + torqueOffset1) * WILLY_ACTION_TORQUE_RATIO;
  v.pt_renderRotation = Quaternion::identity();
  v.ts_brake = 0;
  v.tireBrakeSkidVolume = v.tireCurveSkidVolume = 0;
}

// Prepares a race and may be called again for the next one. The order counts: state is cleared
// before the model is built, the model is posed before the ground is probed, and the first frame
// runs after the sounds exist. If the model is absent or incomplete, play goes back to false and
// the method returns early.
void MotorbikeController::InitializePlay(const Vector3& position, const Vector3& forward, bool user_) {
  // 1. State.
  user = user_;
  play = true;
  otherMotorbikeHitCount = roadLineIndex = 0;
  mileage = roadDistanceFromLine = positionValue = 0;
  roadDirtEnterCount = 0;
  turnOn_ = false;
  road = RoadType::None;
  roadLineForwardDirection = Vector3::zero();
  speed.Reset();
  // Throttle, brake and reverse have no effect until this is switched on, so the bike holds still
  // on the grid even with the throttle open.
  accelerationBrakeHandleEnable = false;
  reverse_ = false;
  clutch = 1;
  accelerator_ = fuelInjection = brake_ = brakeOilPressure = tireSlip = 0;
  followSpeed.Reset();
  handle.Reset();
  curve.Reset();
  neutralRPMEnable_ = false;
  gearPosition = 1;
  nowRPMRatio = 0;
  lean.Reset();
  suspensionHeightForce = suspensionHeightCompressSpring = suspensionAngle = 0;
  willy.Reset();
  roadNormalDirtResistance.Reset();
  roadCurbResistance.Reset();
  roadDirtResistance.Reset();
  roadGrassResistance.Reset();
  resultBoard.Reset();
  // Subscribers from the previous race are dropped, so whoever wants the finish of this one must
  // subscribe after this call.
  resultBoard.onFinish.Clear();
  if (!resultBoard.motorbike) resultBoard.motorbike = this;
  gravity = 0;
  wheelOnGround = 0;
  ResetProcessVariable();

  // 2. The race model of an earlier race goes.
  if (MotorbikeModel* old = model.get()) {
    // Destroyed immediately, not at the end of the frame, so the old model is gone before the new
    // one is cloned and the ground is probed within this same call.
    if (old->render) engine::DestroyImmediate(old->render->gameObject());
    engine::DestroyImmediate(old->gameObject());
  }
  model = nullptr;

  // 3. Grid place.
  transform()->set_localPosition(position);
  // A zero direction has no heading to look along, so the present rotation is kept.
  if (forward.sqrMagnitude() > 0) transform()->set_rotation(Quaternion::LookRotation(forward));

  // 4. The race model: a clone of the display model, its visible body on its own.
  MotorbikeModel* original = modelOriginal.get();
  if (!original) {
    engine::Debug::LogError("MotorbikeController \"" + name() + "\": no display model; it cannot ride");
    play = false;
    return;
  }
  // Switched off before cloning so that the clone starts inactive too. Its components wake at
  // SetActive(true) below, when the link to this controller and the start pose are already set.
  original->gameObject()->SetActive(false);
  engine::GameObject* clone = engine::Instantiate(original->gameObject());
  MotorbikeModel* m = clone ? clone->GetComponent<MotorbikeModel>() : nullptr;
  if (!m || !m->root || !m->render || !m->position.front || !m->position.frontWheelBottom) {
    engine::Debug::LogError("MotorbikeController \"" + name() + "\": its model lacks the root, render or probe points");
    if (clone) engine::DestroyImmediate(clone);
    play = false;
    return;
  }
  model = m;
  clone->set_name("<Model> " + name());
  m->motorbike = this;
  m->root->set_position(original->transform()->position());
  m->root->set_rotation(original->transform()->rotation());
  clone->SetActive(true);
  // The visible body keeps its world pose but no longer moves with the root, so it can be posed
  // separately. From here on it has to be destroyed separately as well.
  m->render->SetParent(nullptr, true);
  m->render->gameObject()->set_name("<Render> " + name());
  rigidbody_ = m->root->gameObject()->GetComponent<engine::Rigidbody>();

  // 5. One dirt material of its own for both wheels.
  if (m->frontWheelDirt) {
    m->frontWheelDirt->CopyMaterial();
    if (m->rearWheelDirt) m->rearWheelDirt->runtimeMaterial = m->frontWheelDirt->runtimeMaterial;
  }

  // 6. Seat pose: the remembered pose plus the seat offsets is the body's rest pose.
  if (TransformHelper* body = m->body.get()) {
    body->SetMemoryToDefaultPosition();
    body->PositionFixed(SEAT_SUSPENSION_POSITION_OFFSET);
    body->SetDefaultPosition();
    body->SetMemoryToDefaultRotation();
    body->RotateFixed(SEAT_SUSPENSION_ROTATION_OFFSET);
    body->SetDefaultRotation();
  }
  if (TransformHelper* arm = m->swingArm.get()) {
    arm->SetMemoryToDefaultPosition();
    arm->DefaultPosition();
    arm->SetMemoryToDefaultRotation();
    arm->DefaultRotation();
  }

  // 7. On the ground of the grid.
  SettleOnGround();

  // 8. Probes, body collider, skid marks.
  v.f_v3rForward.now = m->position.front->position();
  if (m->bodyBoxColider) m->bodyBoxColider->set_enabled(true);
  if (m->frontRearTireSkid) m->frontRearTireSkid->Initialize(m);
  ShadowSetup();

  // 9.
  translateForward = m->root->forward();

  // 10. Sounds, all on the listener point.
  engine::Transform* ear = listenerPoint();
  // Only the user's bike gets an audio listener and the wind sound. The listener is not added
  // twice if the model already brings one.
  if (user) {
    if (ear && !ear->gameObject()->GetComponent<engine::AudioListener>())
      ear->gameObject()->AddComponent<engine::AudioListener>();
    windAudio.Play(ear, 0);
  }
  // Started silent here; the frame steps then adjust the volume of sounds that are already
  // running.
  engineAudio1.Play(ear, 0);
  engineAudio2.Play(ear, 0);
  tireBrakeSkidAudio.Play(ear, 0);
  tireCurveSkidAudio.Play(ear, 0);

  // 11. One frame of the process at once.
  CTime* clock = CTime::instance();
  // Fills in forces, ground contact and pose before the first picture. Without a clock it runs
  // with a dt of 0, which moves nothing.
  FrameProcess(clock ? clock->deltaTime() : 0);

  // 12. The visible body where the root is.
  m->render->set_position(m->root->position());
  m->render->set_rotation(m->root->rotation());
  v.pt_renderRotation = m->root->rotation();

  // 13.
  StopAllCoroutines();
  // Started after the old coroutines have been stopped, so a second race does not run two road
  // processes on one bike.
  StartCoroutine(RoadProcess());
}

// Drops one vertical probe under the front wheel and one under the root and sets the root on what
// they find. Used for the grid place and again after a fall off the track.
void MotorbikeController::SettleOnGround() {
  MotorbikeModel* m = model.get();
  Vector3 front = m->position.frontWheelBottom->position();
  Vector3 rear = m->root->position();
  const float gaps = env_ ? env_->physicsRaycastGap + env_->motorbike.physicsRaycastGroundCheckGap : 0;
  // Returns whether ground was found and, through height, its level. The probe is left holding the
  // shorter second cast, which is what the next ground step reads.
  auto settle = [this, gaps](Vector3Raycast& probe, const Vector3& at, float& height) {
    probe.before = {at.x, INIT_HEIGHT_POSITION, at.z};
    probe.now = {at.x, -INIT_HEIGHT_POSITION, at.z};
    probe.Calculate(0);
    if (probe.Raycast(groundLayerMask)) {
      height = probe.hit.point.y;
      // Cast again from just above the ground, as the ground step lays its
      // probes: the ground step that follows (before or without a physics
      // step) reads the hit's distance as a wheel on the ground, not as a
      // fall from the probe's starting height.
      probe.now = probe.hit.point;
      probe.before = {at.x, height + bodyHeight, at.z};
      probe.Calculate(gaps);
      probe.Raycast(groundLayerMask);
      return true;
    }
    // No ground under the grid: the wheel keeps its height and the bike falls from there.
    probe.now = at;
    height = at.y;
    return false;
  };
  float frontY = front.y, rearY = rear.y;
  bool foundFront = settle(v.g_v3rFrontWheel, front, frontY);
  bool foundRear = settle(v.g_v3rRearWheel, rear, rearY);
  // Nor from where the bike was when the last physics step probed.
  v.g_hitMask = (foundFront ? 1 : 0) + (foundRear ? 2 : 0);
  if (!foundFront || !foundRear)
    engine::Debug::LogWarning("MotorbikeController \"" + name() + "\": no ground under the grid place (" +
                              std::to_string(rear.x) + ", " + std::to_string(rear.z) + "); it keeps its height");
  // The lower of the two heights is taken: with the front at 0.3 and the rear at 0.1 the root goes
  // to 0.1. A side without ground takes part with the height it had.
  m->root->set_position({rear.x, std::fmin(frontY, rearY), rear.z});
}

// ------------------------------------------------------------ crash

namespace {
// The rider comes from the player's link, not from the bike that crashed, and is null while there
// is no such link.
RiderController* PlayerRider() {
  LinkController* link = InGameManager::PlayerLink();
  return link ? link->rider.get() : nullptr;
}
}  // namespace

void MotorbikeController::CrashHandle(const Vector3& relativeVelocity) {
  // Further hits during a crash are ignored, so the rider is told once per crash. The flag also
  // stops Update until OnRespawm clears it.
  if (isCrashed) return;
  isCrashed = true;
  if (RiderController* rider = PlayerRider()) rider->OnHitWall(relativeVelocity);
}

void MotorbikeController::OnRespawm() {
  isCrashed = false;
  if (RiderController* rider = PlayerRider()) rider->OnReSpawn();
}

// ------------------------------------------------------------ the frame

void MotorbikeController::Update() {
  if (!play || isCrashed) return;
  CTime* clock = CTime::instance();
  float dt = clock ? clock->deltaTime() : 0;
  if (model) FrameProcess(dt);
}

void MotorbikeController::FixedUpdate() {
  // isCrashed is not checked here, so the ground physics step goes on during a crash while the
  // frame steps rest.
  if (play && model) GroundPhysicsProcess();
}

void MotorbikeController::FrameProcess(float dt) {
  MotorbikeModel* m = model.get();
  if (!m) return;
  // The root is placed by hand each frame, so any velocity the physics step has given the body is
  // removed; otherwise it would push the bike on top of the computed motion.
  if (engine::Rigidbody* body = rigidbody_.get()) {
    body->set_velocity(Vector3::zero());
    body->set_angularVelocity(Vector3::zero());
  }
  Vector3 e = m->root->localEulerAngles();
  // Takes out any roll, so the movement step works with an upright root. The lean is kept apart in
  // lean.nowAngle.
  m->root->set_localEulerAngles({e.x, e.y, 0});
  MovementProcess(dt);
  GroundProcess(dt);
  ForwardProcess(dt);
  PoseProcess(dt);
  TrackPositionProcess();
}

void MotorbikeController::TrackPositionProcess() {
  InGameManager* manager = InGameManager::instance();
  RoadData* roadData = manager ? manager->roadData.get() : nullptr;
  if (!roadData || !model) return;
  roadData->GetData(model->position.front->position(), roadLineIndex, roadLineForwardDirection, roadDistanceFromLine);
  positionValue = roadDistanceFromLine + static_cast<float>(resultBoard.lap - resultBoard.wrongLap) * 1000000.0f +
                  static_cast<float>(roadLineIndex) * 100.0f;
  // A bike that fell off the world comes back on its line, as after a crash.
  if (model->root->position().y < roadData->lowestHeight() - FALL_RESPAWN_DEPTH) {
    engine::Debug::Log("MotorbikeController \"" + name() + "\" fell below the track; back on line " +
                       std::to_string(roadLineIndex));
    // The respawn comes first because the ground is probed at the place it gives. gravity is then
    // cleared so that the speed of the fall does not carry on.
    model->ReSpawn();
    SettleOnGround();
    gravity = 0;
  }
}

// ------------------------------------------------------------ movement

void MotorbikeController::MovementProcess(float dt) {
  MotorbikeModel* m = model.get();
  const auto& envBike = env_->motorbike;
  const FlagResistance& road = v.r_roadResistance;

  // 1. Drive.
  accelerationForce = 0;
  reverseForce = 0;
  // The forces were just set to 0, so a bike whose controls are disabled gets no drive from an
  // earlier frame.
  if (accelerationBrakeHandleEnable) {
    // Bit 1 of wheelOnGround is the front wheel and bit 2 the rear. The engine drives through the
    // rear wheel alone, so a wheelie keeps its drive; reversing needs either wheel and no running
    // engine.
    if (turnOn_ && (wheelOnGround & 2) && fuelInjection > 0)
      accelerationForce = TotalTorque(speed.now) * fuelInjection * clutch;
    if (reverse_ && wheelOnGround != 0) reverseForce = reverseTorque;
  }

  // 2. Brake light.
  brakeForce = 0;
  tireLock = 0;
  // The lights follow the brake input alone, so they also work in the air and while the controls
  // are disabled.
  if (m->brakeLightOff) m->brakeLightOff->set_active(!(brakeOilPressure > 0));
  if (m->brakeLightOn) m->brakeLightOn->set_active(brakeOilPressure > 0);

  // 3. Brake, by the wheels on the ground.
  if (accelerationBrakeHandleEnable && brakeOilPressure > 0) {
    float b = TotalBrakeTorque(speed.uNow) * brakeOilPressure;
    // One wheel on the ground brakes with its own share, both wheels with the full force, and a
    // bike in the air does not brake at all.
    switch (wheelOnGround) {
      case 0:
        b = 0;
        break;
      case 1:
        b *= frontBrakePerformanceRatio;
        break;
      case 2:
        b *= rearBrakePerformanceRatio;
        break;
      default:
        break;
    }
    float r = road.brakeResistanceOffset;
    // The surface takes a fraction of the braking: 0.3 leaves 70 of 100, and anything above 1
    // leaves 0 instead of a negative force that would speed the bike up.
    brakeForce = r > 1 ? 0 : b - r * b;
    v.m_tireLock = brakeOilPressure - tireLockBrakeOilPressure;
    // Below the lock pressure the wheel does not lock; above it the lock grows in proportion. With
    // a lock pressure of 0.6 and a divisor of 0.4, a brake of 0.8 gives 0.5.
    tireLock = v.m_tireLock < 0 ? 0 : v.m_tireLock / tireLockBrakeOilPressureElse;
  }

  // 4. Brake skid.
  BrakeSkidProcess();

  // 5. Handlebar.
  v.m_tireLockElse = 1 - tireLock;
  handle.Update(road.handleResistanceOffset, dt);

  // 6. Resistances.
  if (speed.uNow != 0) {
    float u = speed.uNow;
    // The minimum keeps a rolling bike slowing down at low speed, where a resistance proportional
    // to speed would fade to almost nothing.
    moveResistanceForce = std::fmax(u * (envBike.moveResistance + road.moveResistanceOffset), envBike.moveResistanceMinForce);
    float p = SingleTool::To180Angle(m->root->localEulerAngles().x);
    // A negative pitch gives a positive resistance and a positive pitch a negative one, which
    // drives the bike on. At a pitch of -9, speed 100 and a factor of 1 the result is 10.
    angleMoveResistanceForce = Mathf::Clamp(p / -90.0f, -1.0f, 1.0f) * u * envBike.angleMoveResistance;
    // Grip in curves falls with the square of the speed. A sum of 5000 gives 2 at speed 50, which
    // the cap below cuts to the full handle angle, and 0.5 at speed 100, which halves it. Speed 0
    // must stay out of this branch because of the division.
    curveResistanceForce = (curveResistance + curveResistanceOffset1 + curveResistanceOffset2 + road.curveResistanceOffset) / (u * u);
    curveMoveResistanceForce = handle.uNow * u * (curveMoveResistance + road.curveMoveResistanceOffset);
    v.m_curveMaxAngle = std::fmin(curveResistanceForce * handle.maxAngle, handle.maxAngle);
  } else {
    moveResistanceForce = angleMoveResistanceForce = curveMoveResistanceForce = 0;
    v.m_curveMaxAngle = handle.maxAngle;
  }

  // 7. Lean.
  float a = envBike.beginLeanAngleRatioGraph.Evaluate(speed.now);
  // The graph rules while the bike gathers speed. Once it reaches 1, the lean is limited by the
  // curve grip instead: a force of 0.5 with a limit ratio of 0.8 gives 0.625 of the full lean.
  if (a >= 1) a = std::fmin(curveResistanceForce / lean.limitAngleRatio, 1.0f);
  lean.targetAngle = a * lean.maxAngle * handle.now;
  lean.SetNowAngle(Mathf::Lerp(lean.nowAngle, lean.targetAngle, lean.fade * dt));

  // 8. Wheelie.
  if (willy.targetAngle != 0) {
    willy.nowAngle = Mathf::Lerp(willy.nowAngle, willy.targetAngle, WILLY_ACTION_FADE * dt);
    willy.offReduceAngle = 0;
    willy.nowRatio = willy.nowAngle / willy.maxAngle;
    // The highest point of the wheelie is remembered because the landing below is scaled by it.
    v.w_maxNowRatio = std::fmax(v.w_maxNowRatio, willy.nowRatio);
  } else if (willy.nowAngle > 0) {
    // The rate of fall itself grows each frame, so the front wheel comes down faster and faster
    // instead of at an even pace.
    willy.offReduceAngle += WILLY_OFF_ADD_OUT * dt;
    willy.nowAngle -= dt * willy.offReduceAngle;
    if (willy.nowAngle <= 0) {
      // Applied once, on the frame the front wheel lands, so a higher wheelie compresses the
      // suspension harder.
      suspensionHeightForce +=
          env_->GravityToMotorbikeSuspensionHeightForce(v.w_maxNowRatio * WILLY_OFF_SUSPENSION_HEIGHT_FORCE, speed.now);
      willy.nowAngle = willy.offReduceAngle = 0;
    }
    willy.nowRatio = willy.nowAngle / willy.maxAngle;
  }
  // Added after this frame's drive force has been computed, so the extra torque counts from the
  // next frame. It returns to 0 with the wheelie's angle.
  torqueOffset3 = v.w_torque * willy.nowRatio;

  // 9. Cornering.
  curve.SetNowAngle(handle.nowAngle, v.m_curveMaxAngle * handle.now);

  // 10. Speed.
  float n = std::fmax(speed.now + (accelerationForce - reverseForce) * dt, reverseTopSpeed);
  totalMoveResistanceForce = moveResistanceForce + angleMoveResistanceForce + curveMoveResistanceForce;
  float d = dt * (totalMoveResistanceForce + brakeForce);
  if (n >= 0) {
    // Resistance can stop the bike but not reverse it: a speed of 0.3 with a loss of 0.5 ends at
    // 0. The reverse branch mirrors this.
    n = std::fmax(n - d, 0.0f);
  } else {
    n = std::fmin(n + d, 0.0f);
    // A trace for developers only: it would flood the log of every reversing frame.
    if (user) engine::Debug::LogDeveloper("=================== v.m_nowSpeed 0000000000 ================= " + std::to_string(n));
  }
  v.m_topSpeed = speed.totalTopSub();
  n = std::fmin(n, v.m_topSpeed);
  // The speed is capped first; SetNow then also takes off any pending speed.reduce.
  speed.SetNow(n, dt);
  followSpeed.SetNow(speed.now, dt);
  // The cap used totalTopSub; from here on the shared value holds totalTop for the steps that
  // follow.
  v.m_topSpeed = speed.totalTop();

  // 11. Gears, revs and sounds.
  if (CVT)
    CVTProcess(dt);
  else
    GearProcess(dt);
  RPMProcess();
  GearAudioProcess();
  EngineAudioProcess(dt);
  WindAudioProcess();

  // 12. Straight-travel direction: tipping down is eased, rising is at once.
  Vector3 target = v.m_translateForwardTarget;
  translateForward.x = target.x;
  if (target.y < translateForward.y)
    translateForward.y = Mathf::Lerp(translateForward.y, target.y, dt / envBike.translateVectorFadeTime);
  else
    translateForward.y = target.y;
  translateForward.z = target.z;

  // 13.
  v.tireCurveSkidVolume = 0;
  // Silenced before the return below, so a standing or straight-running bike makes no curve skid.
  // The curve branch calls CurveSkidProcess, which runs after this.
  tireCurveSkidAudio.SetVolume(0);

  // 14.
  if (speed.now == 0) return;

  // 15. Motion.
  engine::Transform* root = m->root.get();
  // The turning radius: a wheel base of 1.4 at a curve angle of 10 degrees gives 1.4 * tan(80) =
  // about 7.9 m. Near 0 degrees the tangent becomes huge or, through rounding, negative, so those
  // cases and very wide circles are driven as a straight line.
  float w = wheelBase * std::tan((90.0f - curve.uNowAngle) * Mathf::Deg2Rad);
  if (curve.uNowAngle == 0 || w < 0 || w >= CURVE_PIVOT_POINT_MAX_WIDTH) {
    root->set_position(root->position() + translateForward * speed.now_mms);
  } else {
    float x = w * handle.sign;
    // Degrees turned per metre travelled. A radius of 7.94 gives about 7.2, so a step of 0.4 m
    // turns the bike by about 2.9 degrees. The sign of x chooses the direction.
    v.m_speedToCurvePivotPointAngle = 57.29578f / x;
    // The order of the factors decides which side is right, and with it the side of the pivot. The
    // axis is then rebuilt from forward and right so that it stands square to both, even on a
    // slope.
    v.m_groud_right = Vector3::Cross(v.m_translateUpTarget, translateForward).normalized();
    v.m_curvePivotAxis = Vector3::Cross(translateForward, v.m_groud_right).normalized();
    v.m_tireSlip = tireSlip + v.r_roadResistanceSubRoadCurb;
    Vector3 base = root->position();
    // A slipping rear swings out about a point nearer the front.
    if (v.m_tireSlip > 0) base = Vector3::Lerp(base, m->position.frontWheelBottom->position(), Mathf::Clamp01(v.m_tireSlip));
    v.m_curvePivotPoint = base + v.m_groud_right * x;
    Quaternion q = Quaternion::AngleAxis(speed.now_mms * v.m_speedToCurvePivotPointAngle, v.m_curvePivotAxis);
    // Position and rotation turn by the same q about the pivot, so the bike keeps its distance
    // from it and its heading stays in line with the path.
    root->set_position(v.m_curvePivotPoint + q * (root->position() - v.m_curvePivotPoint));
    root->set_rotation(q * root->rotation());
    CurveSkidProcess();
  }

  // 16.
  mileage = std::fmin(mileage + speed.now_mms, 9000000.0f);
}

// ------------------------------------------------------------ forward probe

void MotorbikeController::ForwardProcess(float dt) {
  MotorbikeModel* m = model.get();
  Vector3 p = m->position.front->position();
  // Short moves are skipped without advancing the probe, so the next cast starts where the last
  // one ended and covers the whole stretch. A fast bike therefore cannot jump over a thin line
  // between two frames.
  if ((p - lastForwardCheckPos).sqrMagnitude() < forwardCheckDistance * forwardCheckDistance) return;
  Vector3Raycast& probe = v.f_v3rForward;
  probe.before = probe.now;
  probe.now = p;
  probe.Calculate(env_->physicsRaycastGap);
  if (probe.Raycast(forwardLayerMask)) {
    engine::Transform* t = probe.hit.transform.get();
    // A hit without a transform counts as layer 0, which no case below handles.
    int layer = t ? t->gameObject()->layer() : 0;
    // A line met in the gap past this stretch is met again at the start of
    // the next one: it counts there, so every crossing counts once.
    bool beyond = probe.hit.distance >= probe.distance - env_->physicsRaycastGap - engine::Physics::kTouchDistance;
    if (beyond && (layer == 20 || layer == 29 || layer == 30)) layer = -1;
    switch (layer) {
      case 10:
        // The third value is how far the probe reached past the wall. Walls are not held back by
        // the gap check above, so they are handled as soon as they are met.
        RoadLimitProcess(probe.hit.normal, probe.hit.point, probe.distance - probe.hit.distance, true);
        break;
      case 20:
        resultBoard.CheckFinish(probe.hit, probe.distance, dt, probe.direction);
        break;
      case 29:
        resultBoard.CheckStopBooster(probe.hit, probe.distance, dt);
        break;
      case 30:
        if (InGameManager* manager = InGameManager::instance()) {
          GameSetting* setting = GameSetting::Current();
          // Crossing this line turns the tutorial on only for the user's bike, on the map with
          // index 2 and with button controls.
          if (manager->indexLevelMap == 2 && setting && setting->controller == GameSetting::Controller::Button &&
              isUser)
            manager->isTutorial = true;
        }
        break;
      default:
        break;
    }
  }
  // Read again instead of reusing p, so if a handler has moved the bike, that move is not counted
  // as distance travelled.
  lastForwardCheckPos = m->position.front->position();
}

// ------------------------------------------------------------ wheelie

engine::Routine MotorbikeController::WillyProcess() {
  // Loops without an end until its coroutine is stopped. It sets only the target angle;
  // MovementProcess raises and lowers the bike toward it.
  floatRandomBox waits(WILLY_READY_TIME.min, WILLY_READY_TIME.max, 10);
  floatRandomBox lengths(WILLY_ACTION_TIME.min, WILLY_ACTION_TIME.max, 10);
  floatRandomBox angles(willy.minAngle, willy.maxAngle, 10);
  RandomBoxCheck check(WILLY_READY_RANDOM_COUNT, WILLY_READY_RANDOM_PERCENT, 50);
  // A wheelie starts and continues only with both wheels' contact bits set, on normal road or
  // curb, above the minimum speed, under throttle and with little lean.
  auto holds = [this] {
    return wheelOnGround == 3 && (road == RoadType::Normal || road == RoadType::Curb) &&
           speed.now > WILLY_READY_MIN_SPEED && fuelInjection > 0 && lean.uNowRatio < WILLY_READY_LEAN_RATIO;
  };
  for (;;) {
    co_await engine::Seconds(waits.random());
    // A failed draw goes back to a new waiting time, so not every wait leads to a wheelie.
    if (!check.Check()) continue;
    while (!(holds() && willy.nowRatio <= 0)) co_await engine::NextFrame();
    willy.targetAngle = angles.random();
    // Cleared for the new wheelie, or the landing would be scaled by the height of an earlier,
    // higher one.
    v.w_maxNowRatio = 0;
    float longest = lengths.random(), held = 0;
    // Ends when the drawn time is up or as soon as one condition fails, for instance when the
    // throttle is released.
    while (holds() && held < longest) {
      co_await engine::NextFrame();
      CTime* clock = CTime::instance();
      held += clock ? clock->storedDeltaTime() : 0;
    }
    // Lets MovementProcess bring the front down. The next wheelie waits above until that fall has
    // finished.
    willy.targetAngle = 0;
  }
}
