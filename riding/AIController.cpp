/*
 * Rides a motorbike by computer. Initialize binds the bike and starts two routines, one that revs
 * the engine until ready is set and one that phases the steering in. Once ready, LateUpdate caches
 * the bike's pose, adjusts its strength by the distance to the player, decides on throttle or
 * brake at intervals and steers each frame. The steps share the cached fields, so the caching has
 * to come first. Decisions leave through set_acceleratorBrake and set_handle, which report changes
 * by onInput.
 */
#include "riding/AIController.h"

#include <algorithm>
#include <cmath>

#include "app/GameEnvironment.h"
#include "core/CTime.h"
#include "core/SingleTool.h"
#include "core/Vector3Tool.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "race/InGameManager.h"
#include "riding/LinkController.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"
#include "riding/RoadData.h"

using engine::Vector3;

REGISTER_COMPONENT(AIController);

namespace {
Vector3 YZero(Vector3 v) {
  v.y = 0;
  return v;
}
// Without a current environment a default one answers, created once and shared by later calls.
float BrakingDistance(float now, float target, float brakeTorque) {
  if (GameEnvironment* env = GameEnvironment::Current()) return env->GetBrakingDistance(now, target, brakeTorque);
  static GameEnvironment defaults;
  return defaults.GetBrakingDistance(now, target, brakeTorque);
}
// The bike's bottom point, where the bikes' distances are measured.
Vector3 BottomOf(MotorbikeController* bike) {
  // A model without a bottom point is measured at its root, and a missing model gives the origin.
  MotorbikeModel* m = bike ? bike->model.get() : nullptr;
  engine::Transform* t = m ? (m->position.bottom ? m->position.bottom.get() : m->root.get()) : nullptr;
  return t ? t->position() : Vector3();
}
RoadData* Road() {
  InGameManager* manager = InGameManager::instance();
  return manager ? manager->roadData.get() : nullptr;
}
}  // namespace

// Of the values set here, Initialize replaces only _drivingUpdateTimeCount.
void AIController::Init() {
  DRIVING_POINT_PRE_DISTANCE = floatMinMax(5, 30);
  ENABLE_HANDLE_DISTANCE = 100;
  DRIVING_POINT_RIGHT_BASE_RANGE = floatMinMax(-3, 3);
  DRIVING_POINT_RIGHT_ADD_RANGE = floatMinMax(-3, 3);
  _changeDrivingTimeRandomBox = floatRandomBox(0.2f, 0.6f, 50);
  _drivingUpdateTimeCount = TimeCount(0, true);
}

// Grows with the road's width; without a road only the offset is left.
float AIController::cornerTopSpeed() const {
  RoadData* road = Road();
  return (road ? road->width : 0) * cornerTopSpeedRatio + cornerTopSpeedOffset;
}

// Only a changed value is reported. Initialize resets the field directly, so that reset sends no
// input.
void AIController::set_acceleratorBrake(float value) {
  if (value == _acceleratorBrake) return;
  _acceleratorBrake = value;
  onInput(InputCode::AcceleratorBrake, value);
}

void AIController::set_handle(float value) {
  if (value == _handle) return;
  _handle = value;
  onInput(InputCode::Handle, value);
}

engine::Transform* AIController::BodyRoot() const {
  MotorbikeController* bike = _motorbike.get();
  MotorbikeModel* model = bike ? bike->model.get() : nullptr;
  return model ? model->root.get() : nullptr;
}

Vector3 AIController::BodyCenter(MotorbikeController* bike) const {
  MotorbikeModel* model = bike ? bike->model.get() : nullptr;
  if (!model) return Vector3();
  if (engine::Transform* c = model->position.bodyBoxColiderCenter.get()) return c->position();
  return model->root ? model->root->position() : Vector3();
}

// ------------------------------------------------------------ set-up

void AIController::Initialize(int motorbikePositionIndex, MotorbikeController* motorbike) {
  ready = false;
  // The torque, curve and brake offsets are shares of this bike's own figures, so strong and weak
  // bikes are helped in proportion: a ratio of 0.1 on a torque of 50 gives 5.
  for (FollowData* d : {&followFrontData, &followBackwardData}) {
    d->topSpeedOffset = 0;
    d->torqueOffset = motorbike ? motorbike->TotalTorque(0) * d->offsetRatio : 0;
    d->curveResistanceOffset = motorbike ? motorbike->totalCurveResistance() * d->offsetRatio : 0;
    d->brakeTorqueOffset = motorbike ? motorbike->TotalBrakeTorque(0) * d->offsetRatio : 0;
  }
  _motorbike = motorbike;
  _topSpeed = motorbike ? motorbike->speed.totalTopSub() : 0;
  _cornerTopSpeed = cornerTopSpeed();
  // The distance needed to stop from top speed; looking farther ahead would not change a braking
  // decision.
  _raycastMaxDistance = motorbike ? BrakingDistance(_topSpeed, 0, motorbike->TotalBrakeTorque(_topSpeed)) : 0;

  _acceleratorBrake = 0;
  _handle = 0;
  // The throttle fade starts from what the bike is doing now, on one signed scale: a brake of 0.5
  // becomes -0.5.
  _AIAcceleratorBrake = 0;
  if (motorbike) {
    if (motorbike->accelerator() > 0)
      _AIAcceleratorBrake = motorbike->accelerator();
    else if (motorbike->brake() > 0)
      _AIAcceleratorBrake = -motorbike->brake();
  }
  _changeDriving = false;

  _drivingUpdateTimeRandomBox = floatRandomBox(15, 60, 50);
  _drivingUpdateTimeRandomBox.UpdatePreset();
  _drivingUpdateTimeCount = TimeCount(_drivingUpdateTimeRandomBox.random(), false);
  RoadData* road = Road();
  int lines = road ? std::max(road->drivingsLength, 1) : 1;
  _drivingIndexRandomBox = intRandomBox(0, lines, 50);
  // Odd and even start positions draw from different ranges, which spreads the riders over the
  // lines. The cap keeps the choice on the road: with a single line it becomes 0.
  int first = motorbikePositionIndex % 2 == 1 ? engine::Random::Range(0, 2) : engine::Random::Range(1, 3);
  _drivingIndex = std::min(first, lines - 1);

  if (MotorbikeModel* model = motorbike ? motorbike->model.get() : nullptr) model->_AIController = this;

  // Initialize can run again for another bike; routines left from the earlier call would keep
  // writing to the same fields.
  StopAllCoroutines();
  StartCoroutine(EnableHandleProcess());
  StartCoroutine(AcceleratorPumpProcess());
}

// Steering grows with the distance ridden: 25 of the 100 gives a ratio of 0.25. HandleProcess
// multiplies the handle by it and holds back line changes until it reaches 1. Without a bike the
// distance counts as 0 and the routine keeps waiting.
engine::Routine AIController::EnableHandleProcess() {
  for (;;) {
    MotorbikeController* bike = _motorbike.get();
    float ridden = bike ? bike->mileage : 0;
    if (ridden >= ENABLE_HANDLE_DISTANCE) break;
    _enableHandleRatio = engine::Mathf::Clamp01(ridden / ENABLE_HANDLE_DISTANCE);
    co_await engine::NextFrame();
  }
  _enableHandleRatio = 1;
}

// Revs the engine while waiting for the start: up to full, a random hold, down towards a random
// level, then 0 for a frame before the next round.
engine::Routine AIController::AcceleratorPumpProcess() {
  while (!ready) {
    // Each step covers a fraction of what is left, so the value nears 1 without having to reach
    // it; the loop ends at 0.95 and the rest is set at once. The fall below uses a margin of 0.05
    // for the same reason and a time five times as long.
    while (acceleratorBrake() < 0.95f) {
      set_acceleratorBrake(SingleTool::Lerp(acceleratorBrake(), 1, CTime::instance()->deltaTime() / 0.02f));
      co_await engine::NextFrame();
    }
    set_acceleratorBrake(1);
    co_await engine::Seconds(_pumpWaitRandomBox.random());
    float level = _pumpLevelRandomBox.random();
    while (acceleratorBrake() > level + 0.05f) {
      set_acceleratorBrake(SingleTool::Lerp(acceleratorBrake(), level, CTime::instance()->deltaTime() / 0.1f));
      co_await engine::NextFrame();
    }
    set_acceleratorBrake(0);
    co_await engine::NextFrame();
  }
}

// ------------------------------------------------------------ per frame

void AIController::LateUpdate() {
  if (!ready) return;
  MotorbikeController* bike = _motorbike.get();
  engine::Transform* root = BodyRoot();
  if (!bike || !root) return;
  _deltaTime = CTime::instance()->deltaTime();
  _position = root->position();
  _position_y_zero = YZero(_position);
  _bodyBoxColiderPosition = BodyCenter(bike);
  _forward = root->forward();
  // Normalized after flattening, because the probes and the side test multiply it by a length.
  _forward_y_zero = Vector3Tool::normalize(YZero(_forward));
  _totalBrakeTorque = bike->TotalBrakeTorque(bike->speed.uNow);

  FollowProcess();
  _checkTimer += engine::Time::deltaTime();
  // The timer restarts at 0 and drops any surplus, so a long frame still makes one decision.
  if (_checkTimer >= CHECK_INTERVAL) {
    _checkTimer = 0;
    AcceleratorBrakeDecision();
  }
  // Steering runs every frame and aims for the side offset that the last decision chose.
  HandleProcess();
}

// Keeps the race close by scaling the bike's secondary offsets with its flat distance to the
// player.
void AIController::FollowProcess() {
  MotorbikeController* bike = _motorbike.get();
  LinkController* user = InGameManager::PlayerLink();
  MotorbikeController* userBike = user ? user->motorbike.get() : nullptr;
  MotorbikeModel* userModel = userBike ? userBike->model.get() : nullptr;
  // Without a human rider to follow, the offsets are cleared, or those of an earlier frame would
  // stay on the bike.
  if (!userBike || userBike == bike || user->AI || !userModel || !userModel->root) {
    bike->speed.topOffset2 = 0;
    bike->torqueOffset2 = 0;
    bike->curveResistanceOffset2 = 0;
    bike->brakeTorqueOffset2 = 0;
    return;
  }
  float d = Vector3::Distance(_position_y_zero, YZero(userModel->root->position()));
  float r;
  if (bike->positionValue >= userBike->positionValue) {
    // In front, the offsets fade with the lead: at 10 of a follow distance of 50, r is 0.8, and
    // from 50 on it is 0. A distance of 0 also gives 0.
    r = 1 - std::min(followFrontData.distance > 0 ? d / followFrontData.distance : 1.0f, 1.0f);
    bike->speed.topOffset2 = r * followFrontData.topSpeedOffset;
    bike->torqueOffset2 = r * followFrontData.torqueOffset;
    bike->curveResistanceOffset2 = r * followFrontData.curveResistanceOffset;
    bike->brakeTorqueOffset2 = r * followFrontData.brakeTorqueOffset;
  } else {
    // Behind, the full front offsets apply and the backward ones grow with the gap. Both branches
    // give the full front offsets at a gap of 0, so overtaking causes no jump in strength.
    r = std::min(followBackwardData.distance > 0 ? d / followBackwardData.distance : 1.0f, 1.0f);
    bike->speed.topOffset2 = followFrontData.topSpeedOffset + r * followBackwardData.topSpeedOffset;
    bike->torqueOffset2 = followFrontData.torqueOffset + r * followBackwardData.torqueOffset;
    bike->curveResistanceOffset2 = followFrontData.curveResistanceOffset + r * followBackwardData.curveResistanceOffset;
    bike->brakeTorqueOffset2 = followFrontData.brakeTorqueOffset + r * followBackwardData.brakeTorqueOffset;
  }
  _distanceFromUser = d;
  _distanceRatioFromUser = r;
}

void AIController::AcceleratorBrakeDecision() {
  MotorbikeController* bike = _motorbike.get();
  RoadData* road = Road();
  float speed = bike->speed.now;
  // Looks half the speed ahead, at least 10 and otherwise at most the stopping distance: speed 40
  // gives 20, speed 12 gives 10.
  float L = speed * 0.5f < 10 ? 10 : std::min(speed * 0.5f, _raycastMaxDistance);
  _probeLength = L;
  engine::RaycastHit& hit = _raycastHits[0];

  // The wall ahead.
  _roadLineOverBrakingDistance = 0;
  // Both probes look for bodies: the bikes' trigger zones are not in the way.
  constexpr auto kBodies = engine::QueryTriggerInteraction::Ignore;
  if (engine::Physics::Raycast(_bodyBoxColiderPosition, _forward_y_zero, hit, L, raycastRoadLineLayerMask.value,
                               kBodies) &&
      hit.distance >= ROAD_LINE_SKIP_DISTANCE) {
    float a = hit.normal.sqrMagnitude() > 0 && _forward_y_zero.sqrMagnitude() > 0
                  ? Vector3::Angle(hit.normal, _forward_y_zero)
                  : 0;
    // The normal of a wall met head-on is at 180 degrees to the bike and asks for speed 0; at 135
    // degrees the target is half the corner speed, and along the wall, at 90, all of it.
    float target = (180 - a) / 90 * _cornerTopSpeed;
    float b = BrakingDistance(speed, target, _totalBrakeTorque);
    // The room left once the bike has braked to the target and kept half a road's width. With 30
    // to the wall, 22 of braking and 5 of half width, 3 remain; below 0 the bike must brake.
    _roadLineOverBrakingDistance = hit.distance - (b + (road ? road->halfWidth : 0));
  }

  // The bike ahead.
  _otherMotorbikeBraking = 0;
  InGameManager* manager = InGameManager::instance();
  if (engine::Physics::Raycast(_bodyBoxColiderPosition, _forward_y_zero, hit, L, raycastMotorbikeLayerMask.value,
                               kBodies)) {
    float h = hit.distance;
    if (h <= MOTORBIKE_TO_MOTORBIKE_FRONT_BRAKING_SPACE) _otherMotorbikeBraking = -1;
    // Within this space the bike ahead is also steered around. A distance of 0 means that there is
    // none to avoid.
    if (h <= MOTORBIKE_TO_MOTORBIKE_FRONT_SPACE) {
      LinkController* other = manager ? manager->MotorbikePhysicsRootToLink(hit.transform.get()) : nullptr;
      if (other) {
        _otherMotorbikeTarget = BodyCenter(other->motorbike.get());
        _otherMotorbikeDistance = h;
      } else {
        _otherMotorbikeDistance = 0;
      }
    }
  } else {
    _otherMotorbikeDistance = 0;
  }

  // The bike in the trigger zone.
  if (LinkController* other = _otherMotorbikeTriggered) {
    MotorbikeController* otherBike = other->motorbike.get();
    if (!otherBike) {
      _otherMotorbikeTriggered = nullptr;
    } else if (bike->positionValue > otherBike->positionValue) {
      _otherMotorbikeTriggered = nullptr;
      if (other->AI) other->AI->OnOtherMotorbikeEnterStay(BodyRoot());
      return;
    } else {
      Vector3 centre = BodyCenter(otherBike);
      float e = Vector3::Distance(_bodyBoxColiderPosition, centre);
      if (e > MOTORBIKE_TO_MOTORBIKE_SPACE) {
        _otherMotorbikeTriggered = nullptr;
      } else if (e > _otherMotorbikeDistance) {
        // With nothing found ahead the distance is 0, so the bike in the zone becomes the one to
        // avoid.
        _otherMotorbikeDistance = e;
        _otherMotorbikeTarget = centre;
      }
    }
  }

  // Keep to the side away from it.
  if (_otherMotorbikeDistance > 0) {
    bool left = Vector3Tool::IsLeftZ(_otherMotorbikeTarget, _bodyBoxColiderPosition,
                                     _bodyBoxColiderPosition + _forward_y_zero * L);
    // The offset lies to the right for a bike on the left and the reverse: at a frame time of 0.02
    // it is 3 + 3 * 0.02 = 3.06, or -3.06.
    _drivingPointRightTarget = left ? DRIVING_POINT_RIGHT_BASE_RANGE.max + DRIVING_POINT_RIGHT_ADD_RANGE.max * _deltaTime
                                    : DRIVING_POINT_RIGHT_BASE_RANGE.min + DRIVING_POINT_RIGHT_ADD_RANGE.min * _deltaTime;
  } else {
    _drivingPointRightTarget = 0;
  }

  // A bike close ahead comes before the wall. Braking for it fades in, while braking for a wall is
  // full at once. Below MIN_SPEED the wall is ignored, so the bike cannot be held at a standstill
  // in front of it. A fade moves by one frame's share per decision, so CHECK_INTERVAL affects its
  // speed too.
  if (_otherMotorbikeBraking < 0)
    _AIAcceleratorBrake = SingleTool::LerpValue(_AIAcceleratorBrake, -1, _deltaTime / BRAKE_FADE_TIME);
  else if (_roadLineOverBrakingDistance >= 0 || speed < MIN_SPEED)
    _AIAcceleratorBrake = SingleTool::LerpValue(_AIAcceleratorBrake, 1, _deltaTime / ACCELERATOR_FADE_TIME);
  else
    _AIAcceleratorBrake = -1;
  set_acceleratorBrake(_AIAcceleratorBrake);
}

void AIController::HandleProcess() {
  MotorbikeController* bike = _motorbike.get();
  RoadData* road = Road();
  // The timer is not advanced until steering is fully phased in, so the first line change waits
  // for that.
  if (_enableHandleRatio >= 1 && _drivingUpdateTimeCount.Update(_deltaTime)) {
    _changeDriving = true;
    _changeDrivingRatio = 0;
    if (!_changeDrivingTimeRandomBox.presets().empty()) _changeDrivingTime = _changeDrivingTimeRandomBox.random();
    _drivingUpdateTimeCount.checkTime = _drivingUpdateTimeRandomBox.random();
    _drivingIndex = _drivingIndexRandomBox.random();
  }
  // The aim point moves ahead with speed, from 5 to 30, so a fast bike steers for a point farther
  // off.
  _drivingPointPreDistance = DRIVING_POINT_PRE_DISTANCE.Clamp(bike->speed.now / drivingPointPreDistancePerSpeed);
  _drivingPointRight =
      SingleTool::Lerp(_drivingPointRight, _drivingPointRightTarget, _deltaTime / DRIVING_POINT_RIGHT_FADE_TIME);
  if (!road) return;
  // The road belongs to the manager and serves the other riders too, so the index is set right
  // before the point is read.
  road->drivingIndex = _drivingIndex;
  _drivingPoint = road->GetDrivingPoint(_drivingPointPreDistance + bike->roadDistanceFromLine, _drivingPointRight,
                                        bike->roadLineIndex);
  Vector3 to = Vector3Tool::normalize(YZero(_drivingPoint) - _position_y_zero);
  _drivingPointAngle = Vector3Tool::AngleSigned(_forward_y_zero, to, Vector3::up());
  // The signed angle becomes a share of full handle; beyond the full angle the clamp below holds
  // it at 1 or -1.
  _drivingPointHandleTarget = _drivingPointAngle / drivingPointAngleToHandleAngle;
  if (_changeDriving) {
    // Blends the handle after a line change instead of snapping to the new line: a frame of 0.02
    // in a change of 0.4 adds 0.05, and the change ends when the shares sum to 1. A time of 0
    // jumps at once.
    float c = _changeDrivingTime > 0 ? _deltaTime / _changeDrivingTime : 1;
    _changeDrivingRatio += c;
    _drivingPointHandle = SingleTool::Lerp(_drivingPointHandle, _drivingPointHandleTarget, c);
    if (_changeDrivingRatio >= 1) _changeDriving = false;
  } else {
    _drivingPointHandle = _drivingPointHandleTarget;
  }
  _drivingPointHandle = engine::Mathf::Clamp(_drivingPointHandle, -1.0f, 1.0f);
  set_handle(_drivingPointHandle * _enableHandleRatio);
}

// ------------------------------------------------------------ passing

bool AIController::IsTriggeredMotorbike(const engine::Transform* motorbikePhysics) const {
  if (!_otherMotorbikeTriggered || !motorbikePhysics) return false;
  MotorbikeController* bike = _otherMotorbikeTriggered->motorbike.get();
  MotorbikeModel* model = bike ? bike->model.get() : nullptr;
  return model && model->root.get() == motorbikePhysics;
}

void AIController::OnOtherMotorbikeEnterStay(engine::Transform* motorbikePhysics) {
  // The bike's own trigger zone around its own body is not another bike.
  if (motorbikePhysics == BodyRoot() || IsTriggeredMotorbike(motorbikePhysics)) return;
  InGameManager* manager = InGameManager::instance();
  LinkController* other = manager ? manager->MotorbikePhysicsRootToLink(motorbikePhysics) : nullptr;
  if (!other) return;
  // If the other bike already gives way to this one, this one does not, so the two do not both
  // swerve.
  if (other->AI && other->AI->IsTriggeredMotorbike(BodyRoot())) return;
  // The nearer bike is kept, and at equal distance the one already tracked.
  if (_otherMotorbikeTriggered) {
    Vector3 here = BottomOf(_motorbike.get());
    if (Vector3::Distance(here, BottomOf(_otherMotorbikeTriggered->motorbike.get())) <=
        Vector3::Distance(here, BottomOf(other->motorbike.get())))
      return;
  }
  _otherMotorbikeTriggered = other;
}
