// The driving model of one motorbike. It is kinematic: each frame it zeroes
// the race model's body velocities, integrates a scalar speed from drive,
// brake and resistance forces, turns about a pivot given by the steering
// angle and the wheel base, lays both wheels on the ground found by ray
// probes, reads the road surface, answers the road limits, runs the engine,
// gears and sounds, poses the visible body and tells the lap board about the
// lines it passes. In show mode the bike stands still; in race mode
// (InitializePlay) a clone of the display model rides.
#pragma once
#include <string>
#include <vector>

#include "core/AudioController.h"
#include "core/RandomCheck.h"
#include "core/TimeCount.h"
#include "core/Vector3Raycast.h"
#include "core/floatMinMax.h"
#include "core/floatPingPong.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/LayerMask.h"
#include "riding/ResultBoard.h"

// Forward declarations are enough here because the class holds these types just by pointer or Ref.
// Code that calls into one of them must include its full header.
class AudioObject;
class GameEnvironment;
class MotorbikeData;
class MotorbikeModel;
class ParticleController;
namespace engine {
// Declared inside their own namespace, since the same line outside it would introduce a different,
// global Rigidbody.
class Rigidbody;
class Transform;
}  // namespace engine

// The members fall into three kinds: authored numbers listed in Declare, race state left out of
// it, and v, the working values the process steps share. A new tunable needs a line in Declare as
// well, or it keeps the initial value written here until code sets it.
class MotorbikeController : public engine::Component {
 public:
  // The surface under the wheels: a ground object on layer L (11..15) is L - 10.
  enum class RoadType { None = 0, Normal = 1, NormalDirt = 2, Curb = 3, Dirt = 4, Grass = 5 };

  // The top speed is kept as a base and separate offsets, so one effect can be raised or removed
  // without disturbing another or losing the base number. The current speed must go through
  // SetNow, because the other now, uNow and int_ members describe the same speed and would fall
  // out of step if now were written alone.
  class Speed {
   public:
    float top = 0;
    float topOffset1 = 0;
    float topOffset2 = 0;
    float topSubOffset1 = 0;
    float before = 0;
    float now = 0, uNow = 0;
    float now_ms = 0, uNow_ms = 0;
    float now_mms = 0, uNow_mms = 0;
    float reduce = 0;
    int int_before = 0, int_now = 0, int_uNow = 0;
    bool int_isDiff = false;
    bool isBooster = false;

    // Summed at each call, so a changed offset counts at once. With top 200, topOffset1 15 and
    // topOffset2 -5 the result is 210.
    float totalTop() const { return top + topOffset1 + topOffset2; }
    // Builds on totalTop(), so the three parts there are already in it. With a totalTop() of 210
    // and topSubOffset1 at 10 it gives 220, while totalTop() stays 210 for callers that must not
    // see that extra.
    float totalTopSub() const { return totalTop() + topSubOffset1; }
    void SetNow(float value, float dt);
    void Reset();
    // Accumulates instead of replacing: calls with 3 and 5 leave reduce 8 higher. now is not
    // touched here, so the request has no effect on the speed until reduce is applied.
    void AddReduce(float r) { reduce += r; }

    // Hands the visitor a name and a member pointer for each tunable. field() must return
    // something that has field() again, because the calls are chained, and it must accept bool as
    // well as float for isBooster. The running values such as now and reduce are left out, so they
    // are not authored.
    template <class F>
    static void Declare(F& f) {
      f.field("top", &Speed::top).field("topOffset1", &Speed::topOffset1).field("topOffset2", &Speed::topOffset2);
      f.field("topSubOffset1", &Speed::topSubOffset1).field("isBooster", &Speed::isBooster);
    }
  };

  // Follows the speed, dropping at most `force` km/h per second.
  class FollowSpeed {
   public:
    // A limit on the rate, not on one step: at 500 a step of 0.02 s may lower the followed value
    // by at most 10 km/h, so a sudden stop shows up as a short slope.
    float force = 500;
    float now = 0;
    float diff = 0;  // km/h per second of the last step
    void SetNow(float speed, float dt);
    // Clears the followed speed and its rate but keeps force, which is an authored number and must
    // survive a restart.
    void Reset() { now = diff = 0; }

    template <class F>
    static void Declare(F& f) {
      f.field("force", &FollowSpeed::force);
    }
  };

  // The rider writes target, and Update moves the handle on from there over time, with fade as the
  // authored rate. Two limits are kept, maxAngle 45 and showMaxAngle 22, so the angle used for
  // steering and the one shown on the model can differ; changing one does not change the other.
  class Handle {
   public:
    float fade = 3;
    // The sign carries the side, so code that needs just the amount of steering must take the
    // absolute value: -0.5 is half way to the left, not less than 0.
    float target = 0;  // -1 (left) .. +1 (right), written by the rider
    float now = 0;
    float uNow = 0;
    float showNow = 0;
    float nowAngle = 0;
    float maxAngle = 45;
    float showMaxAngle = 22;
    float sign = 1;
    void Update(float fadeOffset, float dt);
    void SetNow(float value);
    void Reset();

    template <class F>
    static void Declare(F& f) {
      f.field("fade", &Handle::fade).field("maxAngle", &Handle::maxAngle).field("showMaxAngle", &Handle::showMaxAngle);
    }
  };

  // Has no Declare because it holds nothing but results of the current run. Reset can therefore
  // zero the whole object, unlike its neighbours, which must keep their authored limits.
  class Curve {
   public:
    float nowAngle = 0, uNowAngle = 0;
    float losingAngle = 0, uLosingAngle = 0;
    void SetNowAngle(float handleAngle, float curveAngle);
    void Reset() { nowAngle = uNowAngle = losingAngle = uLosingAngle = 0; }
  };

  // Mixes authored limits with running values. Reset zeroes the now values but leaves targetAngle
  // as it was, so code that wants the bike to stay upright afterwards has to write the target too.
  class Lean {
   public:
    float fade = 4;
    float targetAngle = 0;
    float nowAngle = 0;  // positive to the right
    float nowRatio = 0;
    float uNowAngle = 0;
    float uNowRatio = 0;
    float maxAngle = 60;
    float limitAngleRatio = 0.015f;
    float tireHeightOffset = 0.045f;
    void SetNowAngle(float value);
    void Reset() { nowAngle = nowRatio = uNowAngle = uNowRatio = 0; }

    template <class F>
    static void Declare(F& f) {
      f.field("fade", &Lean::fade).field("maxAngle", &Lean::maxAngle);
      f.field("limitAngleRatio", &Lean::limitAngleRatio).field("tireHeightOffset", &Lean::tireHeightOffset);
    }
  };

  // Reset clears targetAngle along with the current angle, so a wheelie in progress does not
  // resume after it. minAngle and maxAngle are authored and stay; minAngle must not exceed
  // maxAngle for the range between them to make sense.
  class Willy {
   public:
    float targetAngle = 0;
    float nowAngle = 0;
    float nowRatio = 0;
    float minAngle = 20;
    float maxAngle = 30;
    float offReduceAngle = 0;
    void Reset() { targetAngle = nowAngle = nowRatio = offReduceAngle = 0; }

    template <class F>
    static void Declare(F& f) {
      f.field("minAngle", &Willy::minAngle).field("maxAngle", &Willy::maxAngle);
    }
  };

  // Euler angles of the rider's bones on this motorbike.
  class RiderPosition {
   public:
    engine::Vector3 BIP_SPINE1, BIP_SPINE2, BIP_L_UPPERARM, BIP_L_FOREARM, BIP_R_UPPERARM, BIP_R_FOREARM;
    // The right leg has a second pair of angles, the BIP_STOP_ ones, beside its normal pair; the
    // left leg has one pair.
    engine::Vector3 BIP_L_THIGH, BIP_L_CALF, BIP_R_THIGH, BIP_R_CALF, BIP_STOP_R_THIGH, BIP_STOP_R_CALF;

    // Lists the twelve bone vectors one by one. A bone added to the class must be added here as
    // well, or its pose cannot be authored per motorbike.
    template <class F>
    static void Declare(F& f) {
      f.field("BIP_SPINE1", &RiderPosition::BIP_SPINE1).field("BIP_SPINE2", &RiderPosition::BIP_SPINE2);
      f.field("BIP_L_UPPERARM", &RiderPosition::BIP_L_UPPERARM).field("BIP_L_FOREARM", &RiderPosition::BIP_L_FOREARM);
      f.field("BIP_R_UPPERARM", &RiderPosition::BIP_R_UPPERARM).field("BIP_R_FOREARM", &RiderPosition::BIP_R_FOREARM);
      f.field("BIP_L_THIGH", &RiderPosition::BIP_L_THIGH).field("BIP_L_CALF", &RiderPosition::BIP_L_CALF);
      f.field("BIP_R_THIGH", &RiderPosition::BIP_R_THIGH).field("BIP_R_CALF", &RiderPosition::BIP_R_CALF);
      f.field("BIP_STOP_R_THIGH", &RiderPosition::BIP_STOP_R_THIGH);
      f.field("BIP_STOP_R_CALF", &RiderPosition::BIP_STOP_R_CALF);
    }
  };

  // One motorbike sound: an item of the sound manager played on the bike.
  class Audio {
   public:
    // The one authored member, the key for finding the sound. obj and _baseItem belong to the run
    // and are left out of Declare.
    std::string ID;
    engine::Ref<AudioObject> obj;
    const AudioController::Item* _baseItem = nullptr;  // the sound manager's item, looked up once
    void Play(engine::Transform* parentObj, float volume);
    void Stop();
    // Volume and pitch ratios of the playing sound; nothing while none plays.
    void SetVolume(float v);
    void SetPitch(float p);

    template <class F>
    static void Declare(F& f) {
      f.field("ID", &Audio::ID);
    }
  };

  // A surface whose effect is on or off (the curb).
  class FlagResistance {
   public:
    float resistance = 0;
    // Each of these lines holds a base value and the offset in force now. SetFull(true) raises
    // brakeResistanceOffset to the base of 0.3 and SetFull(false) returns it to 0; the base itself
    // is kept, so the effect can be switched again and again.
    float brakeResistance = 0.3f, brakeResistanceOffset = 0;
    float handleResistance = -0.3f, handleResistanceOffset = 0;
    float moveResistance = 0.01f, moveResistanceOffset = 0;
    float curveMoveResistance = 0.0026316f, curveMoveResistanceOffset = 0;
    float curveResistance = 150, curveResistanceOffset = 0;
    bool Update(float value);
    void Reset();
    // resistance and every offset at their full base values (true) or 0.
    void SetFull(bool on);
  };

  // A surface whose effect builds up with the distance driven on it.
  class RoadDistanceResistance : public FlagResistance {
   public:
    float distance = 0;
    // Must stay below limitDistance, so that the stretch between the two has a positive length.
    // Here that stretch is 10 - 5 = 5, and with the class constants it is 10 for normal dirt and
    // 70 for dirt and grass.
    float overflowDistance = 5;
    float limitDistance = 10;
    float reduce = 1;
    // Hides the base class's Update(float), which is not virtual; Reset below does the same. A
    // call through a FlagResistance pointer therefore runs the base version and leaves distance
    // alone, so use the derived type for these surfaces. The bool parameter shares its name with
    // the member reduce, which the body can reach just as this->reduce.
    void Update(const Speed& speed, float distanceRatio, bool reduce);
    void Reset();
  };

  // The working values of every step of the frame process, made once per
  // motorbike and reset at each race.
  class ProcessVariable {
   public:
    // movement
    float m_curveMaxAngle = 0;
    float m_topSpeed = 0;
    float m_tireLock = 0;
    // Starts as the complement of m_tireLock: 0 and 1 add up to 1, meaning a tyre that is not
    // locked at all. Keep that sum when either is written.
    float m_tireLockElse = 1;
    float m_tireSlip = 0;
    float m_speedToCurvePivotPointAngle = 0;
    // The direction targets start as unit vectors along z and y, the axes of an unturned bike, so
    // a step that reads them before the first ground probe gets a usable direction and not a zero
    // vector.
    engine::Vector3 m_translateForwardTarget{0, 0, 1};
    engine::Vector3 m_translateUpTarget{0, 1, 0};
    engine::Vector3 m_curvePivotAxis{0, 1, 0};
    engine::Vector3 m_curvePivotPoint;
    engine::Vector3 m_groud_right;
    float w_torque = 0;
    float w_maxNowRatio = 0;
    // gears, revs and engine sound
    std::vector<float> m_changeGearSpeeds;
    int m_changeGearSpeedsLastIndex = 0;
    int m_gearPosition = 1;
    int m_newGearPosition = 1;
    int m_DiffGearPosition = 0;
    bool m_changeGear = false;
    bool m_clutch = false;
    float m_beforeChangeGearSpeed = 0;
    float m_checkChangeGearSpeed = 0;
    bool m_overRPM = false;
    float m_reverseSpeedRatio = 0;
    bool m_CVTSpinReady = true;
    bool m_CVTSpin = false;
    float m_CVTTopSpinTime = 0;
    float m_CVTFadeSpinTime = 0;
    float m_CVTSpinTargetRatio = 0;
    float m_CVTSpinRatio = 0;
    float m_CVTSpinFuelInjectionRatio = 0;
    float m_engineAudioRatio = 1;
    float m_engineAudioPitch = 0;
    RandomBoxCheck m_gearUpRandomCheck;
    RandomBoxCheck bf_activateRandomCheck;
    float nrpmto_beginRPMRatio = 0;
    TimeCount nrpmto_timeCount;
    float mf_pingPongRange = 0;
    float mf_pingPongFrequency = 0;
    floatPingPong mf_xPingPong;
    floatPingPong mf_yPingPong;
    engine::Vector3 mf_v;
    // ground
    Vector3Raycast g_v3rFrontWheel;
    Vector3Raycast g_v3rRearWheel;
    int g_hitMask = 0;
    int g_hitLayer = 0;
    engine::Vector3 g_forward, g_right, g_right_y_zero;
    float g_zAngle = 0;
    float g_frontWheelBottomToGroundDistance = 0;
    float g_rearWheelBottomToGroundDistance = 0;
    float g_gravityDistance = 0;
    float g_shadowDepth = 0;
    engine::Vector3 g_shadowForward;
    float g_shadowZAngle = 0;
    // road surfaces
    FlagResistance r_roadResistance;
    float r_roadResistanceSubRoadCurb = 0;
    engine::Ref<engine::MeshRenderer> r_wheelMaterial;  // the renderer whose shared copy tints both wheels
    engine::Color r_wheelColor;
    engine::Color r_wheelColorTarget;
    float r_volume = 0;
    float r_particle = 0;
    TimeCount r_timeCount;
    float r_sign = 1;
    float r_wheelPosition = 0;
    // road limits
    float rl_frontHitAngleRatio = 0;
    float rl_reduceSpeed = 0;
    engine::Vector3 rl_right_y_zero;
    float rl_jackknifeRatio = 0;
    float rl_audioVolume = 0;
    // Its starting 0 is also a possible clock reading, so it cannot tell by itself whether a sound
    // has been played. rl_soundPlayed holds that answer, and the two should be written together.
    float rl_realtimeSinceStartup = 0;
    bool rl_soundPlayed = false;  // a wall sound was played since the race set-up
    // forward probe
    Vector3Raycast f_v3rForward;
    // pose
    engine::Vector3 angle;
    float pt_forkAngle = 0;
    float pt_handleShowAngle = 0;
    engine::Quaternion pt_renderRotation;
    // A scale of one on each axis is neutral: multiplying by it leaves the shadow's size as it is
    // until the real base is stored.
    engine::Vector3 pt_baseShadowScale{1, 1, 1};
    engine::Ref<engine::Transform> pt_shadow, pt_leftHalfShadow, pt_rightHalfShadow;
    // suspension
    float sh_frontWheelBottomToGroundDistance = 0;
    float sh_rearWheelBottomToGroundDistance = 0;
    float sh_positionTarget = 0;
    float sh_position = 0;
    float sr_angleTarget = 0;
    float ts_brake = 0;
    float tireBrakeSkidVolume = 0;  // the brake-skid loop's volume ratio of this frame
    float tireCurveSkidVolume = 0;

    ProcessVariable();
  };

  // ---- class constants
  static constexpr float INIT_HEIGHT_POSITION = 2000;
  static constexpr float CURVE_PIVOT_POINT_MAX_WIDTH = 5000;
  static constexpr int GEAR_UP_AUDIO_RANDOM_COUNT = 3;
  static constexpr float GEAR_UP_AUDIO_RANDOM_PERCENT = 0.5f;
  static constexpr int BACKFIRE_RANDOM_COUNT = 4;
  static constexpr float BACKFIRE_RANDOM_PERCENT = 0.3f;
  // Defined inline so that each source file including this header shares one object. Without
  // inline a static member of this type would need a definition in exactly one source file.
  static inline const floatMinMax WILLY_READY_TIME{1, 3};
  static constexpr float WILLY_READY_MIN_SPEED = 10;
  static constexpr float WILLY_READY_LEAN_RATIO = 0.4f;
  static constexpr int WILLY_READY_RANDOM_COUNT = 5;
  static constexpr float WILLY_READY_RANDOM_PERCENT = 0.1f;
  static inline const floatMinMax WILLY_ACTION_TIME{2, 4};
  static constexpr float WILLY_ACTION_TORQUE_RATIO = 0.05f;
  static constexpr float WILLY_ACTION_FADE = 3;
  static constexpr float WILLY_OFF_ADD_OUT = 400;
  static constexpr float WILLY_OFF_SUSPENSION_HEIGHT_FORCE = 15;
  static constexpr engine::Vector3 SEAT_SUSPENSION_POSITION_OFFSET{0, -0.055f, 0};
  static constexpr engine::Vector3 SEAT_SUSPENSION_ROTATION_OFFSET{0, 0, 0};
  // road surfaces
  static constexpr float ROAD_NORMAL_DIRT_WHEEL_BOUNCE = 10000, ROAD_CURB_WHEEL_BOUNCE = 15000;
  // The surface constants come in families. The wheel bounce, brake, handle, move and curve
  // families have a value for normal dirt, curb, dirt and grass; RoadType::Normal has none, as
  // plain road adds no such effect.
  static constexpr float ROAD_DIRT_WHEEL_BOUNCE = 10000, ROAD_GRASS_WHEEL_BOUNCE = 10000;
  static constexpr float ROAD_NORMAL_DIRT_WHEEL_BOUNCE_SPEED = 2.5f, ROAD_CURB_WHEEL_BOUNCE_SPEED = 2.5f;
  static constexpr float ROAD_DIRT_WHEEL_BOUNCE_SPEED = 2.5f, ROAD_GRASS_WHEEL_BOUNCE_SPEED = 2.5f;
  static constexpr float ROAD_NORMAL_DIRT_WHEEL_BOUNCE_POSITION_LIMIT = 0.01f;
  static constexpr float ROAD_CURB_WHEEL_BOUNCE_POSITION_LIMIT = 0.01f;
  static constexpr float ROAD_DIRT_WHEEL_BOUNCE_POSITION_LIMIT = 0.01f;
  static constexpr float ROAD_GRASS_WHEEL_BOUNCE_POSITION_LIMIT = 0.01f;
  // The distance families leave out the curb, whose resistance is a plain FlagResistance and has
  // no distance to build up. For each surface the overflow distance must stay below the limit
  // distance.
  static constexpr float ROAD_NORMAL_DIRT_RESISTANCE_OVERFLOW_DISTANCE = 20;
  static constexpr float ROAD_NORMAL_DIRT_RESISTANCE_LIMIT_DISTANCE = 30;
  static constexpr float ROAD_NORMAL_DIRT_RESISTANCE_REDUCE = 2;
  static constexpr float ROAD_DIRT_RESISTANCE_OVERFLOW_DISTANCE = 30;
  static constexpr float ROAD_DIRT_RESISTANCE_LIMIT_DISTANCE = 100;
  static constexpr float ROAD_DIRT_RESISTANCE_REDUCE = 2;
  static constexpr float ROAD_GRASS_RESISTANCE_OVERFLOW_DISTANCE = 30;
  static constexpr float ROAD_GRASS_RESISTANCE_LIMIT_DISTANCE = 100;
  static constexpr float ROAD_GRASS_RESISTANCE_REDUCE = 2;
  // Channels are written as 8-bit values over 255.0f. The float divisor matters: 167 / 255 in
  // integers would be 0, while 167 / 255.0f is about 0.655. The last number is the opacity, here
  // about 0.39.
  static constexpr engine::Color ROAD_NORMAL_DIRT_RESISTANCE_WHEEL_COLOR{167 / 255.0f, 167 / 255.0f, 167 / 255.0f,
                                                                         100 / 255.0f};
  static constexpr engine::Color ROAD_DIRT_RESISTANCE_WHEEL_COLOR{1, 1, 1, 178 / 255.0f};
  static constexpr engine::Color ROAD_GRASS_RESISTANCE_WHEEL_COLOR{152 / 255.0f, 131 / 255.0f, 117 / 255.0f,
                                                                   178 / 255.0f};
  static constexpr float ROAD_NORMAL_DIRT_RESISTANCE_BRAKE_RESISTANCE = 0.05f;
  static constexpr float ROAD_CURB_RESISTANCE_BRAKE_RESISTANCE = 0.1f;
  static constexpr float ROAD_DIRT_RESISTANCE_BRAKE_RESISTANCE = 0.8f;
  static constexpr float ROAD_GRASS_RESISTANCE_BRAKE_RESISTANCE = 0.8f;
  static constexpr float ROAD_NORMAL_DIRT_RESISTANCE_HANDLE_RESISTANCE = -0.5f;
  // Zero makes the curb's handle effect vanish even when it is switched on, since the full offset
  // is then 0 too. The three loose surfaces use -0.5.
  static constexpr float ROAD_CURB_RESISTANCE_HANDLE_RESISTANCE = 0;
  static constexpr float ROAD_DIRT_RESISTANCE_HANDLE_RESISTANCE = -0.5f;
  static constexpr float ROAD_GRASS_RESISTANCE_HANDLE_RESISTANCE = -0.5f;
  static constexpr float ROAD_NORMAL_DIRT_RESISTANCE_MOVE_RESISTANCE = 0.2f;
  static constexpr float ROAD_CURB_RESISTANCE_MOVE_RESISTANCE = 0.03f;
  static constexpr float ROAD_DIRT_RESISTANCE_MOVE_RESISTANCE = 0.5f;
  static constexpr float ROAD_GRASS_RESISTANCE_MOVE_RESISTANCE = 0.5f;
  // The same number for the four surfaces, and a tenth of the controller's own curveMoveResistance
  // of 0.026316.
  static constexpr float ROAD_NORMAL_DIRT_RESISTANCE_CURVE_MOVE_RESISTANCE = 0.0026316f;
  static constexpr float ROAD_CURB_RESISTANCE_CURVE_MOVE_RESISTANCE = 0.0026316f;
  static constexpr float ROAD_DIRT_RESISTANCE_CURVE_MOVE_RESISTANCE = 0.0026316f;
  static constexpr float ROAD_GRASS_RESISTANCE_CURVE_MOVE_RESISTANCE = 0.0026316f;
  // Negative, unlike the +150 a FlagResistance starts with. Put into one of the curve resistance
  // offsets, -100 takes totalCurveResistance() from the default 600 down to 500, and the curb's
  // -50 takes it to 550.
  static constexpr float ROAD_NORMAL_DIRT_RESISTANCE_CURVE_RESISTANCE = -100;
  static constexpr float ROAD_CURB_RESISTANCE_CURVE_RESISTANCE = -50;
  static constexpr float ROAD_DIRT_RESISTANCE_CURVE_RESISTANCE = -100;
  static constexpr float ROAD_GRASS_RESISTANCE_CURVE_RESISTANCE = -100;
  // Strings are built at run time before main, and their order against statics of other source
  // files is not fixed, so do not read these IDs from another file's static initializer.
  static inline const std::string ROAD_NORMAL_DIRT_AUDIO_ID = "Road Normal Dirt";
  static inline const std::string ROAD_CURB_AUDIO_ID = "Road Curb";
  static inline const std::string ROAD_DIRT_AUDIO_ID = "Road Dirt";
  static inline const std::string ROAD_GRASS_AUDIO_ID = "Road Grass";
  static constexpr float ROAD_AUDIO_FADE_OUT_SPEED = 10;
  static constexpr float ROAD_EFFECT_FADE_OUT_SPEED = 50;
  static constexpr engine::Color WHEEL_DEFAULT_COLOR{0, 0, 0, 0};
  static constexpr float ROAD_LIMIT_REDUCE_GRAVITY_DIV = 2;
  static constexpr float ROAD_LIMIT_JACKKNIFE_SPEED = 100;
  static constexpr float ROAD_LIMIT_JACKKNIFE_ANGLE = 45;
  static inline const std::string ROAD_LIMIT_CRASH_AUDIO_ID = "Crash";
  static constexpr float ROAD_LIMIT_CRASH_AUDIO_DELAY = 0.5f;
  // engine
  static constexpr float CHANGE_GEAR_CLUTCH_TIME = 0.3f;
  static constexpr float CHANGE_GEAR_CLUTCH_RATIO = 0.45f;
  static constexpr float CVT_TOP_SPIN_TIME = 2.5f;
  static constexpr float CVT_FADE_SPIN_TIME = 3;
  static constexpr float CVT_SPIN_RATIO = 1.75f;
  static constexpr float NEUTRAL_RPM_TURN_OFF_TIRE_SLIP_MAX_TIME = 1;
  static constexpr float OVER_RPM_RATIO = 1.04f;
  static constexpr float ENGINE_AUDIO_RATIO_FADE_TIME = 0.1f;
  // The pitch weights come in two pairs that each add up to 1: 0.9 + 0.1 on the ground and 0.77 +
  // 0.23 on fly. With revs at 0.5 and full injection they give 0.45 + 0.1 = 0.55 on the ground but
  // 0.115 + 0.77 = 0.885 on fly. Change both numbers of a pair together, or the highest pitch
  // moves.
  static constexpr float ENGINE_AUDIO_PITCH_RATIO_BY_RPM_ON_GROUND = 0.9f;
  static constexpr float ENGINE_AUDIO_PITCH_RATIO_BY_FUEL_INJECTION_ON_GROUND = 0.1f;
  static constexpr float ENGINE_AUDIO_PITCH_RATIO_BY_FUEL_INJECTION_ON_FLY = 0.77f;
  static constexpr float ENGINE_AUDIO_PITCH_RATIO_BY_RPM_ON_FLY = 0.23f;
  static inline const std::string WIND_AUDIO_ID = "Wind";
  static constexpr float WIND_AUDIO_VOLUME_VALUE = 200;
  static constexpr float WIND_AUDIO_PITCH_VALUE = 300;
  static inline const std::string BACKFIRE_AUDIO_ID = "Backfire";
  static constexpr float MUFFLER_WAVE_BASE_AMPLITUDE = 0.1f;
  static constexpr float MUFFLER_WAVE_AMPLITUDE_BY_RPM = 0.12f;
  static constexpr float MUFFLER_WAVE_AMPLITUDE_X_TO_Y_RATIO = 0.8f;
  static constexpr float MUFFLER_WAVE_BASE_FREQUENCY = 9;
  static constexpr float MUFFLER_WAVE_FREQUENCY = 20;
  // pose
  static constexpr float SUSPENSION_ROLL_FADE = 20;
  static constexpr float TIRE_BRAKE_SKID_RIGHT_OFFSET = 0.1f;
  static constexpr float TIRE_BRAKE_SKID_WIDTH = 0.03f;
  // How far below the track's lowest point a falling bike is put back on its line.
  static constexpr float FALL_RESPAWN_DEPTH = 50;

  // ---- identity and models
  bool isUser = false;
  engine::Ref<MotorbikeData> data;
  // Authored through Declare, while model below is not and has to be set by code at run time. Code
  // that poses or moves the bike must take care which of the two it addresses.
  engine::Ref<MotorbikeModel> modelOriginal;
  engine::Ref<MotorbikeModel> model;
  // Separate from the authored isUser above; InitializeShow and InitializePlay each receive the
  // role as an argument.
  bool user = false;
  bool play = false;
  bool isFinish = false;

  // ---- geometry (model space, z forward)
  float bodyHeight = 1;
  engine::Vector3 frontWheelPosition;
  engine::Vector3 rearWheelPosition;
  // Authored on its own and not computed from the wheel positions here, so keep them in step:
  // wheels at z 0.7 and -0.7 go with 1.4. The turning pivot depends on this length, so a wrong
  // value makes the bike turn tighter or wider than its wheels suggest.
  float wheelBase = 1.4f;
  engine::Vector3 leftBankSensorPosition;
  engine::Vector3 rightBankSensorPosition;
  // A bit set and not a count: 0 means both wheels are in the air, and a non-zero value does not
  // say which wheel touches. Test one wheel with its own mask.
  int wheelOnGround = 0;  // bit 1 front, bit 2 rear
  float speedToFrontWheelRotateAngle = 0;
  float speedToRearWheelRotateAngle = 0;
  float speedToFrontWheelRotateAngleOffset = 0;
  float speedToRearWheelRotateAngleOffset = 0;
  RiderPosition riderPosition;

  // ---- race state
  float mileage = 0;
  int otherMotorbikeHitCount = 0;
  int roadLineIndex = 0;
  engine::Vector3 roadLineForwardDirection;
  float roadDistanceFromLine = 0;
  float positionValue = 0;
  // None is the value no ground layer can give: layer 11 yields 1, Normal, layer 13 yields 3,
  // Curb, and layer 15 yields 5, Grass.
  RoadType road = RoadType::None;
  int roadDirtEnterCount = 0;
  bool isCrashed = false;

  // ---- probes
  engine::LayerMask checkLayerMask;
  engine::LayerMask limitLayerMask;
  engine::LayerMask forwardLayerMask;
  engine::LayerMask groundLayerMask;
  float gravityToAngle = 0;
  float gravity = 0;
  floatMinMax xLimitAngleOnEnv{-80, 80};
  floatMinMax zLimitAngleOnEnv{-60, 60};

  // ---- drive and brake
  Speed speed;
  bool accelerationBrakeHandleEnable = false;
  float torque = 0;
  float torqueResistance = 0;
  float torqueOffset1 = 0, torqueOffset2 = 0, torqueOffset3 = 0;
  float fuelInjection = 0;
  float clutch = 1;
  float accelerationForce = 0;
  FollowSpeed followSpeed;
  float reverseTorque = 5;
  // Negative because the speed is a signed scalar and this is its lower end. Comparisons turn
  // round: a reversing bike is at its limit once its speed is at or below this value.
  float reverseTopSpeed = -1.2f;
  float reverseForce = 0;
  float brakeTorque = 0;
  float brakeTorqueResistance = 0;
  float brakeTorqueOffset1 = 0, brakeTorqueOffset2 = 0;
  float brakeOilPressure = 0;
  float brakeForce = 0;
  // The front and rear shares add up to 1, so together they pass on the whole brake. Raising one
  // without lowering the other changes the total braking as well as its balance.
  float frontBrakePerformanceRatio = 0.9f;
  float rearBrakePerformanceRatio = 0.1f;
  float tireSlip = 0;
  float tireLockBrakeOilPressure = 0.7f;
  // The span left above tireLockBrakeOilPressure, 1 - 0.7. It rescales a pressure beyond the
  // threshold to 0..1: 0.85 gives (0.85 - 0.7) / 0.3 = 0.5. It is authored separately, so change
  // the two together and keep this one above 0 where it divides.
  float tireLockBrakeOilPressureElse = 0.3f;
  float tireLock = 0;

  // ---- steering, cornering and resistance
  Handle handle;
  engine::Vector3 translateForward{0, 0, 1};
  Curve curve;
  Lean lean;
  Willy willy;
  float totalMoveResistanceForce = 0;
  float moveResistanceForce = 0;
  float angleMoveResistanceForce = 0;
  float curveMoveResistance = 0.026316f;
  float curveMoveResistanceForce = 0;
  float curveAccelerationResistance = 50;
  float curveResistance = 600;
  float curveResistanceOffset1 = 0, curveResistanceOffset2 = 0;
  float curveResistanceForce = 0;

  // ---- gears, revs and engine sound
  bool CVT = false;
  // Must rise from first to last, as the entries mark successive change points. As fractions of a
  // 200 km/h top speed they stand for 0, 34, 66, 100, 134 and 166 km/h, six gears in all.
  std::vector<float> changeGearSpeedRatios{0, 0.17f, 0.33f, 0.5f, 0.67f, 0.83f};
  // A gap between changing up and changing down keeps the gearbox from flipping to and fro at a
  // threshold: with a change at 100 and a gap of 10, the lower gear returns at 90.
  float downGearSpeedGap = 10;
  int gearPosition = 1;
  float nowRPMRatio = 0;
  float idleRPMRatio = 0.1f;
  // Complement of idleRPMRatio, 1 - 0.1, so that idle plus this span reaches full revs at 1. Half
  // way up gives 0.1 + 0.5 * 0.9 = 0.55. The pair for the higher gears works alike with 0.75 +
  // 0.25.
  float idleRPMRatioElse = 0.9f;
  float begin2ToNGearRPMRatio = 0.75f;
  float begin2ToNGearRPMRatioElse = 0.25f;
  float engineAudioMasterVolume = 1;
  Audio engineAudio1, engineAudio2;
  engine::AnimationCurve engineCrossAudioVolumeGraph;
  engine::AnimationCurve enginePitchGraph;
  // gearUpAudio and gearDownAudio get their IDs from Declare. windAudio and backfireAudio are not
  // listed there; their IDs are the class constants.
  Audio gearUpAudio, gearDownAudio, windAudio, backfireAudio;

  // ---- suspension, shadow and skid sounds
  float suspensionHeightForce = 0;
  float suspensionHeightCompressSpring = 0;
  float suspensionHeightDamping = 1000;
  float suspensionHeightSpringLength = 0.4f;
  float suspensionHeightSpringReturn = 2.5f;
  // Negative, since it bounds downward travel: the body may sink 0.15 below its rest height, and a
  // value closer to 0 makes the suspension stiffer at the bottom.
  float suspensionHeightDownLimit = -0.15f;
  float frontSuspensionDamping = 60;
  float frontSuspensionMaxAngle = 4;
  float frontSuspensionMaxLength = 0.04f;
  float rearSuspensionDamping = 80;
  float rearSuspensionMaxAngle = 4;
  float rearSuspensionMaxLength = 0.04f;
  float suspensionAngle = 0;
  // Lengths to add, with their sign: -0.6 shortens the shadow on one side while 2.5 stretches the
  // other.
  float shortShadowAddLength = -0.6f;
  float longShadowAddLength = 2.5f;
  Audio tireBrakeSkidAudio, tireCurveSkidAudio;

  // ---- road surfaces
  RoadDistanceResistance roadNormalDirtResistance;
  // A FlagResistance, unlike its three neighbours, because a curb acts at once and does not build
  // up with the distance driven.
  FlagResistance roadCurbResistance;
  RoadDistanceResistance roadDirtResistance;
  RoadDistanceResistance roadGrassResistance;
  // None of these is in Declare; each has its ID among the class constants, so the road sounds are
  // the same for all motorbikes.
  Audio roadNormalDirtAudio, roadCurbAudio, roadDirtAudio, roadGrassAudio, roadLimitCrashAudio;

  // ---- editor switches
  bool viewDefaultInspector = false;
  bool informationView = true;
  bool showGizmos = false;

  ResultBoard resultBoard;
  // Held by value for the whole life of the bike, so values carry over from frame to frame. A step
  // may read what an earlier step wrote, which makes the order of the process calls part of the
  // behaviour.
  ProcessVariable v;

  int frameCount = 0;
  engine::Vector3 lastForwardCheckPos;
  float forwardCheckDistance = 0.5f;

  template <class F>
  static void Declare(F& f);

  // ---- input state (written by the rider and the race set-up)
  float accelerator() const { return accelerator_; }
  void set_accelerator(float value);
  float brake() const { return brake_; }
  void set_brake(float value);
  bool reverse() const { return reverse_; }
  void set_reverse(bool value);
  bool turnOn() const { return turnOn_; }
  void set_turnOn(bool value);
  bool neutralRPMEnable() const { return neutralRPMEnable_; }
  void set_neutralRPMEnable(bool value);

  // ---- derived values
  float TotalTorque(float speedKph) const;
  float TotalBrakeTorque(float speedKph) const;
  float TotalLocalTorque(float speedKph) const;
  float TotalLocalBrakeTorque(float speedKph) const;
  // Summed afresh on each call with no lower bound: 600 with offsets -100 and 0 gives 500. Callers
  // get the offsets of the moment, so a surface must take its offset back to 0 when the bike
  // leaves it.
  float totalCurveResistance() const { return curveResistance + curveResistanceOffset1 + curveResistanceOffset2; }
  float forwardDriveAngle() const;

  // ---- set-up and control
  void InitializeShow(const engine::Vector3& position, const engine::Vector3& eulerAngles, bool user);
  // The second argument is a direction, whereas InitializeShow takes Euler angles in the same
  // place. Both are Vector3, so the compiler will not catch one passed for the other.
  void InitializePlay(const engine::Vector3& position, const engine::Vector3& forward, bool user);
  // Lays the bike on the ground under its wheels, found from high above.
  void SettleOnGround();
  void RoadLimitProcess(const engine::Vector3& hitNormal, const engine::Vector3& hitPoint, float pushDistance,
                        bool raycast);
  // The player's crash: the rider is thrown off, the bike's own driving stops.
  void CrashHandle(const engine::Vector3& relativeVelocity);
  // Ends a crash: the bike rides on from where its model was put back.
  void OnRespawm();
  // The forward probe's start and last check point at the given nose point.
  void ResetForwardProbe(const engine::Vector3& front) {
    // Both points must move together whenever the bike is placed somewhere new. If one kept the
    // old place, the next check would span the whole jump and could meet walls the bike never rode
    // through.
    v.f_v3rForward.now = front;
    lastForwardCheckPos = front;
  }
  static void ModifyMotorbikeVariable(MotorbikeController* motorbike);
  void UnityPhysicsOff() {}

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // The wheelie routine; nothing starts it in a race.
  engine::Routine WillyProcess();

 private:
  // Frame pipeline.
  void FrameProcess(float dt);
  // Steps that take dt change something over time, such as speed, fades or springs, and must get
  // the same dt within one frame. Those without it, like ShadowProcess and TrackPositionProcess,
  // work from the state as it stands, so they depend on running after the steps that set it.
  void MovementProcess(float dt);
  void GroundPhysicsProcess();
  void GroundProcess(float dt);
  void ForwardProcess(float dt);
  void PoseProcess(float dt);
  void ShadowSetup();
  void ShadowProcess();
  void SuspensionHeightProcess(float dt);
  void SuspensionRollProcess(float dt);
  void TrackPositionProcess();
  // Parts of the movement step.
  void BrakeSkidProcess();
  void CurveSkidProcess();
  void GearProcess(float dt);
  void CVTProcess(float dt);
  void RPMProcess();
  void GearAudioProcess();
  void EngineAudioProcess(float dt);
  void WindAudioProcess();
  void MufflerProcess(float dt);
  void SkidMarkProcess();
  // Set-up.
  void ResetProcessVariable();
  void ComputeGearThresholds();
  // Refuses authored numbers that would hang, divide by zero or fling the bike.
  void CheckAuthoredNumbers();
  // Rotates the root about a world point and a world axis.
  void RotateRootAround(const engine::Vector3& point, const engine::Vector3& axis, float degrees);
  void SetRootForward(const engine::Vector3& forward);
  engine::Vector3 RightYZero() const;
  // Routines.
  engine::Routine RoadProcess();
  // A routine can run on after the call that started it, so what the pointers address must live as
  // long as it does; members of this controller do. dust is taken as a Ref by value, which gives
  // the routine its own handle and not a reference to a caller's variable.
  engine::Routine RoadTypeProcess(RoadType type, Audio* audio, engine::Ref<ParticleController> dust, float wheelBounce,
                                  float wheelBouncePositionLimit, float wheelBounceSpeed, FlagResistance* flag,
                                  RoadDistanceResistance* distance);
  engine::Routine NeutralRPMTurnOffProcess();
  void RoadOnWork(ParticleController* dust, float wheelBounce, float wheelBouncePositionLimit, float wheelBounceSpeed,
                  FlagResistance* flag, RoadDistanceResistance* distance);
  void RoadOffWork(FlagResistance* flag, RoadDistanceResistance* distance);
  engine::Transform* listenerPoint() const;

  float accelerator_ = 0;
  float brake_ = 0;
  bool reverse_ = false;
  bool turnOn_ = false;
  bool neutralRPMEnable_ = false;
  // Null until it is set, and a plain pointer, so this class neither owns nor deletes the
  // environment.
  GameEnvironment* env_ = nullptr;
  engine::Ref<engine::Rigidbody> rigidbody_;  // the race model's body
};

// Defined in the header because it is a template: each visitor type needs the body where it is
// used. Nested types such as Speed, Handle and Lean list their own fields, so a new tunable in one
// of them goes into that type's Declare and not here.
template <class F>
void MotorbikeController::Declare(F& f) {
  // The strings are separate from the member names. Renaming a member without its string keeps
  // existing authored data matching, while changing the string breaks that match.
  f.field("isUser", &MotorbikeController::isUser).field("data", &MotorbikeController::data);
  f.field("modelOriginal", &MotorbikeController::modelOriginal);
  f.field("bodyHeight", &MotorbikeController::bodyHeight);
  f.field("frontWheelPosition", &MotorbikeController::frontWheelPosition);
  f.field("rearWheelPosition", &MotorbikeController::rearWheelPosition);
  f.field("wheelBase", &MotorbikeController::wheelBase);
  f.field("leftBankSensorPosition", &MotorbikeController::leftBankSensorPosition);
  f.field("rightBankSensorPosition", &MotorbikeController::rightBankSensorPosition);
  f.field("speedToFrontWheelRotateAngle", &MotorbikeController::speedToFrontWheelRotateAngle);
  f.field("speedToRearWheelRotateAngle", &MotorbikeController::speedToRearWheelRotateAngle);
  f.field("speedToFrontWheelRotateAngleOffset", &MotorbikeController::speedToFrontWheelRotateAngleOffset);
  f.field("speedToRearWheelRotateAngleOffset", &MotorbikeController::speedToRearWheelRotateAngleOffset);
  f.field("riderPosition", &MotorbikeController::riderPosition);
  f.field("checkLayerMask", &MotorbikeController::checkLayerMask);
  f.field("limitLayerMask", &MotorbikeController::limitLayerMask);
  f.field("forwardLayerMask", &MotorbikeController::forwardLayerMask);
  f.field("groundLayerMask", &MotorbikeController::groundLayerMask);
  f.field("gravityToAngle", &MotorbikeController::gravityToAngle);
  f.field("xLimitAngleOnEnv", &MotorbikeController::xLimitAngleOnEnv);
  f.field("zLimitAngleOnEnv", &MotorbikeController::zLimitAngleOnEnv);
  f.field("speed", &MotorbikeController::speed);
  // The base torque and its resistance are listed, but not the torque offsets, which start at 0
  // and belong to the run. The brake numbers below follow the same split.
  f.field("torque", &MotorbikeController::torque).field("torqueResistance", &MotorbikeController::torqueResistance);
  f.field("followSpeed", &MotorbikeController::followSpeed);
  f.field("reverseTorque", &MotorbikeController::reverseTorque);
  f.field("reverseTopSpeed", &MotorbikeController::reverseTopSpeed);
  f.field("brakeTorque", &MotorbikeController::brakeTorque);
  f.field("brakeTorqueResistance", &MotorbikeController::brakeTorqueResistance);
  f.field("frontBrakePerformanceRatio", &MotorbikeController::frontBrakePerformanceRatio);
  f.field("rearBrakePerformanceRatio", &MotorbikeController::rearBrakePerformanceRatio);
  // This and the next line form a pair that should add up to 1; so do the idleRPMRatio and
  // begin2ToNGearRPMRatio pairs further down. Data that sets one of a pair should set the other.
  f.field("tireLockBrakeOilPressure", &MotorbikeController::tireLockBrakeOilPressure);
  f.field("tireLockBrakeOilPressureElse", &MotorbikeController::tireLockBrakeOilPressureElse);
  f.field("handle", &MotorbikeController::handle).field("lean", &MotorbikeController::lean);
  f.field("willy", &MotorbikeController::willy);
  f.field("curveMoveResistance", &MotorbikeController::curveMoveResistance);
  f.field("curveAccelerationResistance", &MotorbikeController::curveAccelerationResistance);
  f.field("curveResistance", &MotorbikeController::curveResistance);
  f.field("CVT", &MotorbikeController::CVT).field("changeGearSpeedRatios", &MotorbikeController::changeGearSpeedRatios);
  f.field("downGearSpeedGap", &MotorbikeController::downGearSpeedGap);
  f.field("idleRPMRatio", &MotorbikeController::idleRPMRatio);
  f.field("idleRPMRatioElse", &MotorbikeController::idleRPMRatioElse);
  f.field("begin2ToNGearRPMRatio", &MotorbikeController::begin2ToNGearRPMRatio);
  f.field("begin2ToNGearRPMRatioElse", &MotorbikeController::begin2ToNGearRPMRatioElse);
  f.field("engineAudioMasterVolume", &MotorbikeController::engineAudioMasterVolume);
  f.field("engineAudio1", &MotorbikeController::engineAudio1).field("engineAudio2", &MotorbikeController::engineAudio2);
  f.field("engineCrossAudioVolumeGraph", &MotorbikeController::engineCrossAudioVolumeGraph);
  f.field("enginePitchGraph", &MotorbikeController::enginePitchGraph);
  f.field("gearUpAudio", &MotorbikeController::gearUpAudio).field("gearDownAudio", &MotorbikeController::gearDownAudio);
  f.field("suspensionHeightDamping", &MotorbikeController::suspensionHeightDamping);
  f.field("suspensionHeightSpringLength", &MotorbikeController::suspensionHeightSpringLength);
  f.field("suspensionHeightSpringReturn", &MotorbikeController::suspensionHeightSpringReturn);
  f.field("suspensionHeightDownLimit", &MotorbikeController::suspensionHeightDownLimit);
  f.field("frontSuspensionDamping", &MotorbikeController::frontSuspensionDamping);
  f.field("frontSuspensionMaxAngle", &MotorbikeController::frontSuspensionMaxAngle);
  f.field("frontSuspensionMaxLength", &MotorbikeController::frontSuspensionMaxLength);
  f.field("rearSuspensionDamping", &MotorbikeController::rearSuspensionDamping);
  f.field("rearSuspensionMaxAngle", &MotorbikeController::rearSuspensionMaxAngle);
  f.field("rearSuspensionMaxLength", &MotorbikeController::rearSuspensionMaxLength);
  f.field("shortShadowAddLength", &MotorbikeController::shortShadowAddLength);
  f.field("longShadowAddLength", &MotorbikeController::longShadowAddLength);
  f.field("tireBrakeSkidAudio", &MotorbikeController::tireBrakeSkidAudio);
  f.field("tireCurveSkidAudio", &MotorbikeController::tireCurveSkidAudio);
  f.field("viewDefaultInspector", &MotorbikeController::viewDefaultInspector);
  f.field("informationView", &MotorbikeController::informationView).field("showGizmos", &MotorbikeController::showGizmos);
  f.field("resultBoard", &MotorbikeController::resultBoard);
  // The spacing of the forward checks is authored, while lastForwardCheckPos is not listed, as
  // ResetForwardProbe sets it during play.
  f.field("forwardCheckDistance", &MotorbikeController::forwardCheckDistance);
}
