// The race camera's controller: it follows one motorbike through five camera
// modes (three chase modes that lag behind the bike's turns, lean into
// corners, pull back with speed and shake a little, and two fixed-offset modes
// of the result screen), sways three elements of the race HUD with it and
// keeps the lens flare in place.
#pragma once
#include <array>
#include <memory>

#include "core/RandomBox.h"
#include "core/TimeCount.h"
#include "core/TimeLoop.h"
#include "core/TuneUp_Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Content.h"

class LensFlareHelper;
class MotorbikeController;
class RiderController;

// A snapshot of a transform's local pose (position, Euler angles, scale).
class TransformPRS {
 public:
  engine::Vector3 position;
  engine::Vector3 rotation;
  engine::Vector3 scale = engine::Vector3::one();

  TransformPRS() = default;
  explicit TransformPRS(engine::Transform* transform) { Read(transform); }
  void Read(engine::Transform* transform);
  void Set(engine::Transform* transform) const;

  template <class F>
  static void Declare(F& f) {
    f.field("position", &TransformPRS::position).field("rotation", &TransformPRS::rotation);
    f.field("scale", &TransformPRS::scale);
  }
};

class MotorbikeCamera : public TuneUp_Component {
 public:
  // The shake of a mode, in degrees.
  class CameraWave {
   public:
    static constexpr float AMPLITUDE_MAX_SPEED = 300;
    engine::AnimationCurve baseWaveGraph;  // over a 3 s phase
    float frequency = 20;
    engine::AnimationCurve amplitudeGraph;  // over speed / AMPLITUDE_MAX_SPEED
    float amplitude = 1;

    void Initialize();
    float Get(float deltaTime, float speed);
    float amplitudeRatio() const { return _amplitudeRatio; }

    template <class F>
    static void Declare(F& f) {
      f.field("baseWaveGraph", &CameraWave::baseWaveGraph).field("frequency", &CameraWave::frequency);
      f.field("amplitudeGraph", &CameraWave::amplitudeGraph).field("amplitude", &CameraWave::amplitude);
    }

   private:
    TimeCount _amplitudeRatioUpdateTimeCount{3, true};
    floatRandomBox _amplitudeRatioUpdateTimeRandomBox{0.1f, 1, 0};
    float _amplitudeRatio = 1;
    TimeLoop _timeLoop{3};
  };

  // The base of every mode.
  class DefaultCamera {
   public:
    bool system = false;  // skipped when the player steps through the modes
    float fieldOfView = 65;
    virtual ~DefaultCamera() = default;
    virtual void Initialize() {}
    virtual void Changed();
    virtual void Update() {}
    virtual void Close() {}

    template <class F>
    static void Declare(F& f) {
      f.field("system", &DefaultCamera::system).field("fieldOfView", &DefaultCamera::fieldOfView);
    }

   protected:
    // Steps 2 of every kind's opening: the follow target onto the bike, by basePositionOffset from the rear wheel.
    static void PlaceTarget(const engine::Vector3& basePositionOffset);
  };

  // The chase kinds' shared state and opening.
  class ChaseCamera : public DefaultCamera {
   public:
    float positionFadeTime = 0.03f;  // carried but drives nothing
    float rotationFadeTime = 0.07f;
    float speedFollow = 45;
    float leanFollow = 2;
    engine::Vector3 basePositionOffset;
    float baseXAngleFadeTime = 0.25f;
    engine::AnimationCurve depthGraph;  // over the speed ratio
    float leanYAngle = 30;
    CameraWave cameraWave;

    void Initialize() override { cameraWave.Initialize(); }
    // Every HUD element back to its pose at Initialize.
    void Close() override { Restore(); }

    float speedRatio() const { return _speedRatio; }
    float leanRatio() const { return _leanRatio; }
    float pitch() const { return _xAngle; }
    engine::Quaternion lagRotation() const { return _rotation; }

    template <class F>
    static void Declare(F& f) {
      DefaultCamera::Declare(f);
      f.field("positionFadeTime", &ChaseCamera::positionFadeTime);
      f.field("rotationFadeTime", &ChaseCamera::rotationFadeTime).field("speedFollow", &ChaseCamera::speedFollow);
      f.field("leanFollow", &ChaseCamera::leanFollow).field("basePositionOffset", &ChaseCamera::basePositionOffset);
      f.field("baseXAngleFadeTime", &ChaseCamera::baseXAngleFadeTime).field("depthGraph", &ChaseCamera::depthGraph);
      f.field("leanYAngle", &ChaseCamera::leanYAngle).field("cameraWave", &ChaseCamera::cameraWave);
    }

   protected:
    void Open();
    void FollowSpeedAndLean(float dt);
    void Restore();
    engine::Quaternion _rotation;
    float _topSpeed = 0, _speed = 0, _speedRatio = 0, _leanRatio = 0, _xAngle = 0, _cameraWave = 0;
  };

  // Chase kind of modes 1 and 2: looks at the bike from a point it pulls back from with speed.
  class ThirdPersonCamera1 : public ChaseCamera {
   public:
    float rotationFadeReductionTime = 0;
    float rotationFadeTimeReductionBySpeedRatio = 0.002f;
    float actionAngle = -18;
    float depth = 0, depthRatio = 0, height = 0, heightRatio = 0;
    float willyHeight = 1;
    engine::Vector3 positionOffset;
    engine::Vector3 UIActionPosition;
    float UIActionRotationRange = -10;
    float UIActionScaleRatio = 1;

    void Changed() override;
    void Update() override;

    template <class F>
    static void Declare(F& f) {
      ChaseCamera::Declare(f);
      f.field("rotationFadeTimeReductionBySpeedRatio", &ThirdPersonCamera1::rotationFadeTimeReductionBySpeedRatio);
      f.field("actionAngle", &ThirdPersonCamera1::actionAngle).field("depth", &ThirdPersonCamera1::depth);
      f.field("depthRatio", &ThirdPersonCamera1::depthRatio).field("height", &ThirdPersonCamera1::height);
      f.field("heightRatio", &ThirdPersonCamera1::heightRatio).field("willyHeight", &ThirdPersonCamera1::willyHeight);
      f.field("positionOffset", &ThirdPersonCamera1::positionOffset);
      f.field("UIActionPosition", &ThirdPersonCamera1::UIActionPosition);
      f.field("UIActionRotationRange", &ThirdPersonCamera1::UIActionRotationRange);
      f.field("UIActionScaleRatio", &ThirdPersonCamera1::UIActionScaleRatio);
    }

   private:
    engine::Vector3 _position;
    float _actionAngle = 0;
    float _depth = 0;
  };

  // Chase kind of mode 0: rides on the follow target itself, the view turning with the lean.
  class ThirdPersonCamera2 : public ChaseCamera {
   public:
    engine::Vector3 actionAngle;
    float actionHeight = -0.25f;
    float heightOffset = 0;
    float xAngle = 0;
    float UIActionPositionRange = 10;
    float UIActionRotationRange = -5;
    float UIActionWidthSpace = 0;

    void Changed() override;
    void Update() override;

    template <class F>
    static void Declare(F& f) {
      ChaseCamera::Declare(f);
      f.field("actionAngle", &ThirdPersonCamera2::actionAngle).field("actionHeight", &ThirdPersonCamera2::actionHeight);
      f.field("heightOffset", &ThirdPersonCamera2::heightOffset).field("xAngle", &ThirdPersonCamera2::xAngle);
      f.field("UIActionPositionRange", &ThirdPersonCamera2::UIActionPositionRange);
      f.field("UIActionRotationRange", &ThirdPersonCamera2::UIActionRotationRange);
      f.field("UIActionWidthSpace", &ThirdPersonCamera2::UIActionWidthSpace);
    }

   private:
    float _uLeanRatio = 0;
    engine::Vector3 _actionAngle;
  };

  // The fixed kinds' shared part: a target placed by basePositionOffset, a
  // shake about the camera's up axis, and the side HUD elements scaled.
  class FixCamera : public DefaultCamera {
   public:
    engine::Vector3 basePositionOffset;
    CameraWave cameraWave;
    float UIActionScaleRatio = 1;

    void Initialize() override { cameraWave.Initialize(); }
    void Changed() override;
    void Close() override;

    template <class F>
    static void Declare(F& f) {
      DefaultCamera::Declare(f);
      f.field("basePositionOffset", &FixCamera::basePositionOffset).field("cameraWave", &FixCamera::cameraWave);
      f.field("UIActionScaleRatio", &FixCamera::UIActionScaleRatio);
    }

   protected:
    // The shake of this frame about the camera's own up axis.
    void Shake();
    float _cameraWave = 0;
  };

  // Fixed kind of mode 3: a set offset, looking back at the bike.
  class ThirdPersonFixCamera1 : public FixCamera {
   public:
    engine::Vector3 positionOffset, translatePositionOffset;

    void Update() override;

    template <class F>
    static void Declare(F& f) {
      FixCamera::Declare(f);
      f.field("positionOffset", &ThirdPersonFixCamera1::positionOffset);
      f.field("translatePositionOffset", &ThirdPersonFixCamera1::translatePositionOffset);
    }
  };

  // Fixed kind of mode 4: offsets along its own axes around a look at the bike.
  class ThirdPersonFixCamera2 : public FixCamera {
   public:
    engine::Vector3 translatePositionOffset1, translatePositionOffset2;

    void Update() override;

    template <class F>
    static void Declare(F& f) {
      FixCamera::Declare(f);
      f.field("translatePositionOffset1", &ThirdPersonFixCamera2::translatePositionOffset1);
      f.field("translatePositionOffset2", &ThirdPersonFixCamera2::translatePositionOffset2);
    }
  };

  static constexpr int CAMERA_COUNT = 5;
  static inline float INITIALIZE_X_ANGLE = 4;

  ThirdPersonCamera2 thirdPersonCamera1;
  ThirdPersonCamera1 thirdPersonCamera2;
  ThirdPersonCamera1 thirdPersonCamera3;
  ThirdPersonFixCamera1 thirdPersonFixCamera1;
  ThirdPersonFixCamera2 thirdPersonFixCamera2;
  int selectCameraIndex = 1;

  template <class F>
  static void Declare(F& f) {
    TuneUp_Component::Declare(f);
    f.field("thirdPersonCamera1", &MotorbikeCamera::thirdPersonCamera1);
    f.field("thirdPersonCamera2", &MotorbikeCamera::thirdPersonCamera2);
    f.field("thirdPersonCamera3", &MotorbikeCamera::thirdPersonCamera3);
    f.field("thirdPersonFixCamera1", &MotorbikeCamera::thirdPersonFixCamera1);
    f.field("thirdPersonFixCamera2", &MotorbikeCamera::thirdPersonFixCamera2);
    f.field("selectCameraIndex", &MotorbikeCamera::selectCameraIndex);
  }

  // Binds the camera to a bike (the rider is not used) and three HUD elements
  // and opens mode `selectCameraIndex` (-1 keeps the current index).
  void Initialize(MotorbikeController* motorbike, RiderController* rider, int selectCameraIndex,
                  engine::Transform* UI_Default_action, engine::Transform* UI_Default_actionLeft,
                  engine::Transform* UI_Default_actionRight);
  // Opens mode `index` without changing selectCameraIndex.
  void ChangeCamera(int index);
  // Steps to the next mode after selectCameraIndex, skipping system modes
  // unless `system`; with every mode a system mode it stays where it is.
  void ChangeCamera(bool system);
  void ResetCamera() { ChangeCamera(selectCameraIndex); }
  void ChangeLocalPosTargetCamera(engine::Transform* newParent, const engine::Vector3& newlocalPos);

  void Start() override;
  void LateUpdate() override;

  DefaultCamera* selectCamera() const { return _selectCamera; }
  DefaultCamera* camera(int index) const { return index >= 0 && index < CAMERA_COUNT ? _cameras[index] : nullptr; }
  static engine::Transform* target() { return _target.get(); }
  static MotorbikeController* motorbike() { return _motorbike.get(); }
  LensFlareHelper* lensFlare() const { return _lensFlare.get(); }

  // Class-wide state, one set for the whole run, rebound by each Initialize.
  static inline engine::Ref<engine::Transform> UI_Default_action, UI_Default_actionLeft, UI_Default_actionRight;
  static inline TransformPRS UI_Default_actionTransform, UI_Default_actionLeftTransform,
      UI_Default_actionRightTransform;

 private:
  static inline engine::Ref<engine::Transform> _transform;
  static inline engine::Ref<engine::Camera> _camera;
  static inline engine::Ref<MotorbikeController> _motorbike;
  static inline engine::Ref<engine::Transform> _target;
  static inline float _initializeXAngle = 0;
  static inline float _deltaTime = 0;

  std::array<DefaultCamera*, CAMERA_COUNT> _cameras{};
  DefaultCamera* _selectCamera = nullptr;
  engine::Ref<LensFlareHelper> _lensFlare;
};
