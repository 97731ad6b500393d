// The rider of one motorbike. In the showroom it sits on a display bike and
// plays idle clips; in a race it turns the throttle/brake axis into bike
// commands, poses the skeleton each late frame from captured motions plus
// offsets its motion routines keep, holds the grips, and on a crash gives
// way to a ragdoll until the respawn.
#pragma once
#include <array>
#include <string>

#include "core/BeforeNow.h"
#include "core/RandomCheck.h"
#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"
#include "riding/BipController.h"

class MotorbikeController;
class Ragdoll;
class RiderData;
class RiderModel;

class RiderController : public engine::Component {
 public:
  enum class ShowType { None = 0, IdleOnly = 1, All = 2 };

  static inline const std::string IDLE_BASE_ANIMATION = "Idle Base";
  static constexpr int IDLE_BASE_ANIMATION_SIZE = 5;
  static inline const std::string IDLE_ANIMATION = "Idle";
  static constexpr int IDLE_ANIMATION_SIZE = 6;
  static constexpr int IDLE_ANIMATION_PLAY_MIX_COUNT = 3;
  static inline RandomCheck IDLE_ANIMATION_RANDOM_CHECK{2, 0.5f};
  static constexpr float IDLE_ANIMATION_PLAY_MIN_TIME = 5;
  static constexpr float IDLE_ANIMATION_PLAY_MAX_TIME = 10;
  static inline const std::string START_ANIMATION = "Start";
  static constexpr float START_AUDIO_PRE_DELAY = 0.3f;
  static inline const std::string START_AUDIO_ID = "Engine Start";
  static constexpr engine::Vector3 RIGHT_HAND_ACCELERATOR_POSITION{0.03f, 0.03f, 0};
  static constexpr engine::Vector3 LEAN_HEAD_ROTATION{-12.29f, 16.5f, 10};
  static constexpr float LEG_DOWN_SPEED = 10;
  static constexpr float KESTRY_HANG_OFF_MIN_SPEED = 10;
  static constexpr float KESTRY_HANG_OFF_LEAN_MIN_RATIO = 0.1f;
  static constexpr float KESTRY_HANG_OFF_LEAN_MAX_RATIO = 0.65f;
  static constexpr float KESTRY_HANG_OFF_LEAN_RANGE_RATIO = KESTRY_HANG_OFF_LEAN_MAX_RATIO - KESTRY_HANG_OFF_LEAN_MIN_RATIO;
  static constexpr float KESTRY_HANG_OFF_IGNORE_LEAN_RATIO = 0.6f;
  static constexpr float KESTRY_HANG_OFF_BREAK_LEAN_RANGE_RATIO = 0.1f;
  static constexpr std::array<engine::Vector3, 2> KESTRY_HANG_OFF_THIGH{{{11.8f, -16.9f, 30.8f}, {-11.8f, 16.9f, 30.8f}}};
  static constexpr std::array<engine::Vector3, 2> KESTRY_HANG_OFF_CALF{{{-7.6f, -6.8f, -59.18f}, {7.6f, 6.8f, -59.18f}}};
  static constexpr float KESTRY_HANG_OFF_MOTION_RETURN_TIME = 0.3f;
  static inline const std::string REVERSE_ANIMATION = "Reverse";
  static constexpr float REVERSE_ANIMATION_CROSS_FADE_TIME = 0.3f;
  static inline const std::string HANG_OFF_LEFT_LEG_DOWN = "Hang Off Left Leg Down";
  static inline const std::string HANG_OFF_RIGHT_LEG_DOWN = "Hang Off Right Leg Down";
  static inline const std::string HANG_OFF_LEFT = "Hang Off Left";
  static inline const std::string HANG_OFF_RIGHT = "Hang Off Right";
  static inline const std::string REVERSE_MOTION = "Reverse";
  // The pose is only ever looked at: a rider is posed every frame while it
  // shows at least this many pixels across, every second, fourth or eighth
  // frame as it shows smaller, and not at all while no camera draws it.
  static constexpr float POSE_EVERY_FRAME_PIXELS = 80;
  static constexpr float POSE_HALF_RATE_PIXELS = 30;
  static constexpr float POSE_QUARTER_RATE_PIXELS = 12;
  static constexpr int POSE_FARTHEST_INTERVAL = 8;
  // The rider and its bike as one sphere around the rider's model.
  static constexpr float POSE_BOUNDS_RADIUS = 1.2f;
  // Poses every rider every frame whether drawn or not (a tool or a test that
  // reads the bones headless).
  static inline bool poseUnseen = false;

  // The motion cache, filled once from the motion asset and shared.
  static inline const BipManager::BipMotion* _hangOffLeftLegDownMotion = nullptr;
  static inline const BipManager::BipMotion* _hangOffRightLegDownMotion = nullptr;
  static inline const BipManager::BipMotion* _hangOffLeftMotion = nullptr;
  static inline const BipManager::BipMotion* _hangOffRightMotion = nullptr;
  static inline const BipManager::BipMotion* _reverseMotion = nullptr;
  static inline bool _motionCacheFilled = false;

  // Authored.
  engine::Ref<RiderData> data;
  engine::Ref<RiderModel> modelOriginal;
  engine::Ref<engine::Prefab> ragdollTemplate;

  // State.
  bool play = false;
  engine::Ref<RiderModel> model;
  engine::Ref<MotorbikeController> _motorbike;
  engine::Ref<engine::Animation> _animation;
  BipController* _bip = nullptr;  // the play model's, which lives as long as `model`
  float _deltaTime = 0;
  engine::Vector3 _motorbikeSeatSuspensionPositionOffset;
  engine::Vector3 _motorbikeSeatSuspensionRotationOffset;
  bool _animationPlaying = false;
  bool _customBipMix = false;
  bool accelerationBrakeHandleEnable = false;
  floatBeforeNow _acceleratorBrake;
  bool _canReverse = false;
  bool _reverse = false;
  intBeforeNow _gearPosition;
  engine::Ref<engine::Transform> _BIP_L_HAND, _BIP_R_HAND;
  BipManager::BipData *_offset_BIP_L_THIGH = nullptr, *_offset_BIP_L_CALF = nullptr, *_offset_BIP_L_FOOT = nullptr,
                      *_offset_BIP_R_THIGH = nullptr, *_offset_BIP_R_CALF = nullptr, *_offset_BIP_R_FOOT = nullptr,
                      *_offset_BIP_SPINE1 = nullptr, *_offset_BIP_SPINE2 = nullptr, *_offset_BIP_HEAD = nullptr,
                      *_offset_BIP_L_UPPERARM = nullptr, *_offset_BIP_L_FOREARM = nullptr,
                      *_offset_BIP_R_UPPERARM = nullptr, *_offset_BIP_R_FOREARM = nullptr,
                      *_offset_BIP_L_FINGER1 = nullptr, *_offset_BIP_L_FINGER11 = nullptr,
                      *_offset_BIP_R_FINGER1 = nullptr, *_offset_BIP_R_FINGER11 = nullptr;
  engine::Vector3 _offset_BIP_L_THIGH_eulerAngles, _offset_BIP_L_CALF_eulerAngles, _offset_BIP_L_FOOT_eulerAngles;
  std::array<engine::Vector3, 2> _offset_BIP_R_THIGH_eulerAngles{}, _offset_BIP_R_CALF_eulerAngles{};
  engine::Vector3 _offset_BIP_R_FOOT_eulerAngles, _offset_BIP_SPINE1_eulerAngles, _offset_BIP_SPINE2_eulerAngles;
  std::array<engine::Vector3, 2> _offset_BIP_HEAD_eulerAngles{};
  engine::Vector3 _offset_BIP_L_FINGER1_eulerAngles, _offset_BIP_L_FINGER11_eulerAngles;
  engine::Vector3 _offset_BIP_R_FINGER1_eulerAngles, _offset_BIP_R_FINGER11_eulerAngles;
  engine::Vector3 _offset_BIP_R_HAND_position, _offset_BIP_R_HAND_eulerAngles;
  engine::Ref<Ragdoll> _ragdoll;
  engine::Quaternion _q;
  // Frames until the next pose, the frames and the share of the last pose
  // kept since the last pose (each frame's mix keeps 1 - motionFade * step).
  int _poseWait = 0;
  int _posePending = 0;
  float _poseKept = 1;
  float _poseLastStep = 0;

  template <class F>
  static void Declare(F& f) {
    f.field("data", &RiderController::data).field("modelOriginal", &RiderController::modelOriginal);
    f.field("ragdollTemplate", &RiderController::ragdollTemplate);
  }

  float acceleratorBrake() const { return _acceleratorBrake.now(); }
  void set_acceleratorBrake(float value) { _acceleratorBrake.set_now(value); }
  float handleTarget() const;
  void set_handleTarget(float value);
  float handle() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void InitializeAwake();
  void InitializeShow(MotorbikeController* motorbike, ShowType showType);
  void InitializeMotorbikeShow(MotorbikeController* motorbike);
  void InitializePlay(MotorbikeController* motorbike);
  void AcceleratorBrakeControlProcess();
  void ReadyPlayMotion() {}
  void OnHitWall(const engine::Vector3& relativeVelocity);
  void OnReSpawn();
  // Frames between poses as the cameras show this rider now: 0 when none does.
  int PoseInterval() const;

  // The routines, public so that tests and tools can step one alone.
  engine::Routine ShowProcess(ShowType showType);
  engine::Routine ShowMotorbikeProcess(ShowType showType);
  engine::Routine PlayProcess();
  engine::Routine CommonProcess();
  engine::Routine ForwardProcess();
  engine::Routine BackwardProcess();
  engine::Routine BreathMotionProcess();
  engine::Routine LookMotionProcess();
  engine::Routine GearChangeMotionProcess();
  engine::Routine KestryHangOffMotionProcess();

 private:
  // The play model's mixer while the play model lives (a bike set up again
  // takes the model with its own).
  BipController* Bip() const { return model ? _bip : nullptr; }
  void ApplySeatOffsets(MotorbikeController* motorbike);
  bool IsScooter() const;
  std::string FirstBaseIdle() const;
  void WriteOffsets();
  // Poses the bones for every frame since the last pose and puts the hands on the grips.
  void Pose();
  static const BipManager::BipMotion* CachedMotion(const std::string& name);
};
