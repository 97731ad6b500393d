// The computer rider: the input source of every motorbike the player does not
// ride. It aims at a point ahead on one of the road's racing lines and
// changes line now and then, keeps to the side of a bike close in front,
// brakes when the wall ahead comes nearer than its braking distance, pumps
// the throttle on the grid before the start, and pulls the rubber band: while
// the player rides, its own bike gets offsets by its distance to the player.
#pragma once
#include "core/RandomBox.h"
#include "core/TimeCount.h"
#include "core/floatMinMax.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"
#include "riding/InputController.h"

class LinkController;
namespace engine {
class Transform;
}

class AIController : public InputController {
 public:
  // Rubber-band settings while ahead of or behind the player; the offsets are
  // filled from the driven bike at set-up.
  class FollowData {
   public:
    float distance = 100;
    float offsetRatio = 0;
    float topSpeedOffset = 0;
    float torqueOffset = 0;
    float curveResistanceOffset = 0;
    float brakeTorqueOffset = 0;

    template <class F>
    static void Declare(F& f) {
      f.field("distance", &FollowData::distance).field("offsetRatio", &FollowData::offsetRatio);
      f.field("topSpeedOffset", &FollowData::topSpeedOffset).field("torqueOffset", &FollowData::torqueOffset);
      f.field("curveResistanceOffset", &FollowData::curveResistanceOffset);
      f.field("brakeTorqueOffset", &FollowData::brakeTorqueOffset);
    }
  };

  // ---- class constants
  static constexpr float MIN_SPEED = 50;
  static constexpr float ROAD_LINE_SKIP_DISTANCE = 5;
  static constexpr float MOTORBIKE_TO_MOTORBIKE_FRONT_BRAKING_SPACE = 1.5f;
  static constexpr float MOTORBIKE_TO_MOTORBIKE_FRONT_SPACE = 4;
  static constexpr float MOTORBIKE_TO_MOTORBIKE_SPACE = 2.5f;
  static inline floatMinMax DRIVING_POINT_PRE_DISTANCE{5, 30};
  static inline float ENABLE_HANDLE_DISTANCE = 100;
  static inline floatMinMax DRIVING_POINT_RIGHT_BASE_RANGE{-3, 3};
  static inline floatMinMax DRIVING_POINT_RIGHT_ADD_RANGE{-3, 3};
  static constexpr float DRIVING_POINT_RIGHT_FADE_TIME = 0.3f;
  static constexpr float CHECK_INTERVAL = 0.1f;

  // ---- tuning
  float ACCELERATOR_FADE_TIME = 0.333f;
  float BRAKE_FADE_TIME = 0.5f;
  bool ready = false;
  engine::LayerMask raycastRoadLineLayerMask;
  engine::LayerMask raycastMotorbikeLayerMask;
  // Held by value: a rider given the map's records keeps a copy, so the
  // offsets its set-up writes are its own bike's.
  FollowData followFrontData;
  FollowData followBackwardData;
  float cornerTopSpeedRatio = 2.42f;
  float cornerTopSpeedOffset = 0;
  float drivingPointPreDistancePerSpeed = 5.3f;
  float drivingPointAngleToHandleAngle = 10;

  template <class F>
  static void Declare(F& f) {
    f.field("ACCELERATOR_FADE_TIME", &AIController::ACCELERATOR_FADE_TIME);
    f.field("BRAKE_FADE_TIME", &AIController::BRAKE_FADE_TIME).field("ready", &AIController::ready);
    f.field("raycastRoadLineLayerMask", &AIController::raycastRoadLineLayerMask);
    f.field("raycastMotorbikeLayerMask", &AIController::raycastMotorbikeLayerMask);
    f.field("followFrontData", &AIController::followFrontData);
    f.field("followBackwardData", &AIController::followBackwardData);
    f.field("cornerTopSpeedRatio", &AIController::cornerTopSpeedRatio);
    f.field("cornerTopSpeedOffset", &AIController::cornerTopSpeedOffset);
    f.field("drivingPointPreDistancePerSpeed", &AIController::drivingPointPreDistancePerSpeed);
    f.field("drivingPointAngleToHandleAngle", &AIController::drivingPointAngleToHandleAngle);
  }

  // The race manager's set-up, before the racer link is made.
  void Init();
  void Initialize(int motorbikePositionIndex, MotorbikeController* motorbike) override;

  float acceleratorBrake() const { return _acceleratorBrake; }
  void set_acceleratorBrake(float value);
  float handle() const { return _handle; }
  void set_handle(float value);
  // The race's road width x cornerTopSpeedRatio + cornerTopSpeedOffset (the offset alone without a road).
  float cornerTopSpeed() const;

  // Reported by the bike's model when another bike touches it or is inside its trigger zone.
  void OnOtherMotorbikeEnter(engine::Transform*) {}
  void OnOtherMotorbikeEnterStay(engine::Transform* motorbikePhysics);
  bool IsTriggeredMotorbike(const engine::Transform* motorbikePhysics) const;

  void LateUpdate() override;

  // ---- state, read by the race screens and tests
  MotorbikeController* motorbike() const { return _motorbike.get(); }
  float enableHandleRatio() const { return _enableHandleRatio; }
  float raycastMaxDistance() const { return _raycastMaxDistance; }
  float roadLineOverBrakingDistance() const { return _roadLineOverBrakingDistance; }
  float otherMotorbikeDistance() const { return _otherMotorbikeDistance; }
  float otherMotorbikeBraking() const { return _otherMotorbikeBraking; }
  float drivingPointRightTarget() const { return _drivingPointRightTarget; }
  float drivingPointRight() const { return _drivingPointRight; }
  float drivingPointPreDistance() const { return _drivingPointPreDistance; }
  float drivingPointHandleTarget() const { return _drivingPointHandleTarget; }
  engine::Vector3 drivingPoint() const { return _drivingPoint; }
  int drivingIndex() const { return _drivingIndex; }
  float distanceFromUser() const { return _distanceFromUser; }
  float distanceRatioFromUser() const { return _distanceRatioFromUser; }
  float lastProbeLength() const { return _probeLength; }
  float checkTimer() const { return _checkTimer; }
  LinkController* otherMotorbikeTriggered() const { return _otherMotorbikeTriggered; }

 private:
  void FollowProcess();
  void AcceleratorBrakeDecision();
  void HandleProcess();
  engine::Routine EnableHandleProcess();
  engine::Routine AcceleratorPumpProcess();
  engine::Transform* BodyRoot() const;
  engine::Vector3 BodyCenter(MotorbikeController* bike) const;

  engine::Ref<MotorbikeController> _motorbike;
  float _topSpeed = 0;
  float _cornerTopSpeed = 0;
  float _raycastMaxDistance = 0;
  float _acceleratorBrake = 0;
  float _handle = 0;
  float _enableHandleRatio = 0;
  engine::Vector3 _position, _position_y_zero, _bodyBoxColiderPosition, _forward, _forward_y_zero;
  float _totalBrakeTorque = 0;
  float _deltaTime = 0;
  float _distanceFromUser = 0;
  float _distanceRatioFromUser = 0;
  float _roadLineOverBrakingDistance = 0;
  float _otherMotorbikeBraking = 0;
  LinkController* _otherMotorbikeTriggered = nullptr;
  float _otherMotorbikeDistance = 0;
  engine::Vector3 _otherMotorbikeTarget;
  float _AIAcceleratorBrake = 0;
  int _drivingIndex = 0;
  bool _changeDriving = false;
  float _changeDrivingTime = 0.5f;
  float _changeDrivingRatio = 0;
  floatRandomBox _changeDrivingTimeRandomBox{0.2f, 0.6f, 0};
  floatRandomBox _drivingUpdateTimeRandomBox{15, 60, 0};
  intRandomBox _drivingIndexRandomBox{0, 1, 0};
  TimeCount _drivingUpdateTimeCount{0, true};
  float _drivingPointPreDistance = 0;
  float _drivingPointRight = 0;
  float _drivingPointRightTarget = 0;
  engine::Vector3 _drivingPoint;
  float _drivingPointAngle = 0;
  float _drivingPointHandleTarget = 0;
  float _drivingPointHandle = 0;
  float _checkTimer = 0;
  float _probeLength = 0;
  engine::RaycastHit _raycastHits[1];
  // Rings of the grid's throttle pumping.
  floatRandomBox _pumpWaitRandomBox{0.01f, 0.1f, 10};
  floatRandomBox _pumpLevelRandomBox{0.1f, 0.9f, 10};
};
