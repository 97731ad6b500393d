/*
 * Drives the race camera by handing each frame to one selected mode. Initialize binds the bike and
 * HUD elements, snapshots the elements' poses and opens a mode; ChangeCamera closes the old mode,
 * opens the next and updates it at once. Opening hangs a follow target on the bike, and each
 * LateUpdate then rebuilds the camera's pose from that target, with the shake added after the view
 * is aimed. Bike, target, camera and HUD references are class-wide, so one binding is active at a
 * time.
 */
#include "riding/MotorbikeCamera.h"

#include <cmath>

#include "core/CTime.h"
#include "core/SingleTool.h"
#include "core/Vector3Tool.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "riding/LensFlareHelper.h"
#include "riding/MotorbikeController.h"
#include "riding/MotorbikeModel.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

REGISTER_COMPONENT(MotorbikeCamera);

namespace {
// Runs during static initialisation to register the hook. The HUD references are class-wide and
// would otherwise carry over an engine reset.
const bool resetInstalled = [] {
  engine::AddResetHook([] {
    MotorbikeCamera::UI_Default_action = nullptr;
    MotorbikeCamera::UI_Default_actionLeft = nullptr;
    MotorbikeCamera::UI_Default_actionRight = nullptr;
  });
  return true;
}();

float Lerp(float a, float b, float t) { return engine::Mathf::Lerp(a, b, t); }
Quaternion QLerp(const Quaternion& a, const Quaternion& b, float t) { return QuaternionTool::Lerp(a, b, t); }
// The pitch of a rotation, folded into -180..180.
float Pitch(const Transform* t) { return SingleTool::To180Angle(t->eulerAngles().x); }
// Scales the current value, so repeated calls compound: 0.8 applied twice gives 0.64. Modes
// therefore restore the snapshot on closing.
void MulScale(Transform* t, float ratio) {
  if (t) t->set_localScale(t->localScale() * ratio);
}
void Restore(Transform* t, const TransformPRS& prs) {
  if (t) prs.Set(t);
}
}  // namespace

// ------------------------------------------------------------ snapshots

void TransformPRS::Read(Transform* t) {
  // A null transform leaves the snapshot unchanged, so one constructed from null keeps its
  // defaults.
  if (!t) return;
  position = t->localPosition();
  rotation = t->localEulerAngles();
  scale = t->localScale();
}

void TransformPRS::Set(Transform* t) const {
  if (!t) return;
  t->set_localPosition(position);
  t->set_localEulerAngles(rotation);
  t->set_localScale(scale);
}

// ------------------------------------------------------------ shake

void MotorbikeCamera::CameraWave::Initialize() {
  _amplitudeRatioUpdateTimeCount = TimeCount(3, true);
  _amplitudeRatioUpdateTimeRandomBox = floatRandomBox(0.1f, 1, 50);
  _amplitudeRatio = 1;
  _timeLoop = TimeLoop(3);
}

// The angle is the product of a repeating wave, a speed-dependent strength, the mode's amplitude
// and a ratio that fades between bursts.
float MotorbikeCamera::CameraWave::Get(float deltaTime, float speed) {
  // When the timer fires, the ratio returns to full and the next wait is drawn at random, so
  // bursts come irregularly. In other frames it fades: a 0.02 s frame multiplies it by 0.99.
  if (_amplitudeRatioUpdateTimeCount.Update(deltaTime)) {
    _amplitudeRatioUpdateTimeCount.checkTime = _amplitudeRatioUpdateTimeRandomBox.random();
    _amplitudeRatio = 1;
  } else {
    _amplitudeRatio = Lerp(_amplitudeRatio, 0, deltaTime * 0.5f);
  }
  float w = baseWaveGraph.Evaluate(_timeLoop.Update(frequency * deltaTime));
  // Speed 150 reads the graph at 0.5, speed 300 at 1.
  float a = amplitudeGraph.Evaluate(speed / AMPLITUDE_MAX_SPEED);
  return w * a * amplitude * _amplitudeRatio;
}

// ------------------------------------------------------------ modes

void MotorbikeCamera::DefaultCamera::Changed() {
  if (_camera) _camera->fieldOfView = fieldOfView;
}

// Parenting the target to the bike's model makes it follow without further code. The local pose is
// cleared first because the offset of the previously opened mode would otherwise add up with this
// one.
void MotorbikeCamera::DefaultCamera::PlaceTarget(const Vector3& basePositionOffset) {
  MotorbikeController* bike = _motorbike.get();
  MotorbikeModel* model = bike ? bike->model.get() : nullptr;
  Transform* target = _target.get();
  if (!model || !target) return;
  Transform* render = model->render ? model->render.get() : model->root.get();
  target->SetParent(render, false);
  target->set_localPosition(Vector3());
  target->set_localRotation(Quaternion::identity());
  target->Translate(Vector3(basePositionOffset.x, basePositionOffset.y,
                            basePositionOffset.z - bike->rearWheelPosition.z));
}

// Starts the smoothed values at the bike's present state, so a newly opened mode does not sweep in
// from old ones. The target must be placed before its rotation is read.
void MotorbikeCamera::ChaseCamera::Open() {
  DefaultCamera::Changed();
  PlaceTarget(basePositionOffset);
  MotorbikeController* bike = _motorbike.get();
  Transform* cam = _transform.get();
  if (!bike || !cam || !_target) return;
  _topSpeed = bike->speed.totalTop();
  _speed = bike->speed.now;
  // A bike with no top speed has no speed ratio, rather than a division by zero.
  _speedRatio = _topSpeed != 0 ? _speed / _topSpeed : 0;
  _leanRatio = bike->lean.nowRatio;
  _rotation = _target->rotation();
  cam->set_rotation(_rotation);
  // The extra tilt is used once, by the first chase mode opened after Initialize. With a pitch of
  // 2 and a tilt of 4 the view starts at 6, and Update eases it back.
  _xAngle = Pitch(cam) + _initializeXAngle;
  _initializeXAngle = 0;
}

// Callers check the bike first. At the default rates a 0.02 s frame closes 90% of the speed gap
// but only 4% of the lean gap.
void MotorbikeCamera::ChaseCamera::FollowSpeedAndLean(float dt) {
  MotorbikeController* bike = _motorbike.get();
  _speed = Lerp(_speed, bike->speed.now, speedFollow * dt);
  _speedRatio = _topSpeed != 0 ? _speed / _topSpeed : 0;
  _leanRatio = Lerp(_leanRatio, bike->lean.nowRatio, leanFollow * dt);
}

// The leading `::` selects the file's helper, which this method's own name hides.
void MotorbikeCamera::ChaseCamera::Restore() {
  ::Restore(UI_Default_action.get(), UI_Default_actionTransform);
  ::Restore(UI_Default_actionLeft.get(), UI_Default_actionLeftTransform);
  ::Restore(UI_Default_actionRight.get(), UI_Default_actionRightTransform);
}

// Expects the HUD elements in their snapshot poses, which the previous mode's Close provides.
void MotorbikeCamera::ThirdPersonCamera1::Changed() {
  Open();
  if (Transform* centre = UI_Default_action.get()) centre->set_localPosition(UIActionPosition);
  MulScale(UI_Default_actionLeft.get(), UIActionScaleRatio);
  MulScale(UI_Default_actionRight.get(), UIActionScaleRatio);
}

void MotorbikeCamera::ThirdPersonCamera1::Update() {
  MotorbikeController* bike = _motorbike.get();
  Transform* cam = _transform.get();
  Transform* target = _target.get();
  if (!bike || !cam || !target) return;
  float dt = _deltaTime;
  FollowSpeedAndLean(dt);
  _position = target->position();
  cam->set_position(_position);
  // The turning lag shrinks with speed: at the defaults speed 20 gives 0.03 s, and speed 40 gives
  // -0.01, where the camera takes the target's rotation directly instead of dividing by zero or
  // less.
  rotationFadeReductionTime = rotationFadeTime - bike->speed.now * rotationFadeTimeReductionBySpeedRatio;
  if (rotationFadeReductionTime <= 0)
    _rotation = target->rotation();
  else
    _rotation = QLerp(_rotation, target->rotation(), dt / rotationFadeReductionTime);
  cam->set_rotation(_rotation);
  _actionAngle = actionAngle * _leanRatio;
  // Pitch is eased separately from the rest of the rotation, so bumps can be damped more slowly
  // than turns. It reads the camera's pitch, so the rotation has to be set before it; roll is then
  // dropped.
  _xAngle = Lerp(_xAngle, Pitch(cam), baseXAngleFadeTime > 0 ? dt / baseXAngleFadeTime : 1);
  cam->set_eulerAngles({_xAngle, cam->eulerAngles().y, 0});
  _depth = depthGraph.Evaluate(_speedRatio);
  cam->Translate({0, height + _depth * heightRatio + willyHeight * bike->willy.nowRatio, depth + _depth * depthRatio});
  // LookAt replaces the whole rotation, so shake and lean roll have to come after it.
  cam->LookAt(_position, Vector3::up());
  _cameraWave = cameraWave.Get(dt, bike->speed.now);
  cam->Rotate({0, _cameraWave + leanYAngle * _leanRatio, _actionAngle});
  cam->Translate(positionOffset, true);
  if (Transform* centre = UI_Default_action.get())
    centre->set_localEulerAngles({0, _cameraWave, _cameraWave + UIActionRotationRange * _leanRatio});
}

// The side elements are pushed apart from where they stand; Close undoes this.
void MotorbikeCamera::ThirdPersonCamera2::Changed() {
  Open();
  if (Transform* left = UI_Default_actionLeft.get()) left->Translate({-UIActionWidthSpace, 0, 0});
  if (Transform* right = UI_Default_actionRight.get()) right->Translate({UIActionWidthSpace, 0, 0});
}

void MotorbikeCamera::ThirdPersonCamera2::Update() {
  MotorbikeController* bike = _motorbike.get();
  Transform* cam = _transform.get();
  Transform* target = _target.get();
  if (!bike || !cam || !target) return;
  float dt = _deltaTime;
  FollowSpeedAndLean(dt);
  // The height needs the lean's size without its side: leaning -0.5 or 0.5 with actionHeight -0.25
  // lowers the camera by 0.125 either way.
  _uLeanRatio = std::fabs(_leanRatio);
  cam->set_position(target->position());
  _rotation = QLerp(_rotation, target->rotation(), rotationFadeTime > 0 ? dt / rotationFadeTime : 1);
  cam->set_rotation(_rotation);
  _actionAngle = actionAngle * _leanRatio;
  _xAngle = Lerp(_xAngle, Pitch(cam), baseXAngleFadeTime > 0 ? dt / baseXAngleFadeTime : 1);
  // The lean's yaw is applied before the move, so the depth offset swings round with it; the roll
  // follows afterwards and does not shift the camera.
  cam->set_eulerAngles({_xAngle, cam->eulerAngles().y + _actionAngle.y, 0});
  cam->Translate({0, heightOffset + actionHeight * _uLeanRatio, depthGraph.Evaluate(_speedRatio)});
  _cameraWave = cameraWave.Get(dt, bike->speed.now);
  cam->Rotate({xAngle, _cameraWave + leanYAngle * _leanRatio, _actionAngle.z});
  if (Transform* centre = UI_Default_action.get()) {
    centre->set_localPosition({UIActionPositionRange * _leanRatio, 0, 0});
    centre->set_localEulerAngles({0, _cameraWave, _cameraWave + UIActionRotationRange * _leanRatio});
  }
}

void MotorbikeCamera::FixCamera::Changed() {
  DefaultCamera::Changed();
  PlaceTarget(basePositionOffset);
  MulScale(UI_Default_actionLeft.get(), UIActionScaleRatio);
  MulScale(UI_Default_actionRight.get(), UIActionScaleRatio);
}

// The centre element is left out because opening and updating a fixed mode do not touch it.
void MotorbikeCamera::FixCamera::Close() {
  ::Restore(UI_Default_actionLeft.get(), UI_Default_actionLeftTransform);
  ::Restore(UI_Default_actionRight.get(), UI_Default_actionRightTransform);
}

// Uses the bike and camera unchecked, so Update tests them first. It comes last because LookAt
// would wipe out the turn.
void MotorbikeCamera::FixCamera::Shake() {
  _cameraWave = cameraWave.Get(_deltaTime, _motorbike->speed.now);
  _transform->Rotate({0, _cameraWave, 0});
}

// Rebuilt from the target every frame, without lag. The offset before LookAt decides the viewing
// angle; the one after it shifts the view without turning it.
void MotorbikeCamera::ThirdPersonFixCamera1::Update() {
  Transform* cam = _transform.get();
  Transform* target = _target.get();
  if (!_motorbike || !cam || !target) return;
  Vector3 p = target->position();
  cam->set_position(p);
  cam->set_rotation(target->rotation());
  cam->Translate(positionOffset, true);
  cam->LookAt(p, Vector3::up());
  cam->Translate(translatePositionOffset);
  Shake();
}

void MotorbikeCamera::ThirdPersonFixCamera2::Update() {
  Transform* cam = _transform.get();
  Transform* target = _target.get();
  if (!_motorbike || !cam || !target) return;
  cam->set_position(target->position());
  cam->set_rotation(target->rotation());
  // The camera has just taken the target's rotation, so this first offset turns with the bike.
  cam->Translate(translatePositionOffset1);
  cam->LookAt(target->position(), Vector3::up());
  cam->Translate(translatePositionOffset2);
  Shake();
}

// ------------------------------------------------------------ the controller

void MotorbikeCamera::Start() {
  if (engine::GameObject* flare = engine::GameObject::Find("Lens Flare")) _lensFlare = flare->GetComponent<LensFlareHelper>();
}

void MotorbikeCamera::Initialize(MotorbikeController* motorbike, RiderController*, int index,
                                 Transform* action, Transform* actionLeft, Transform* actionRight) {
  _transform = transform();
  _camera = GetComponent<engine::Camera>();
  _motorbike = motorbike;
  // The target is class-wide, so the one from an earlier Initialize has to go before a new one is
  // made.
  if (_target) engine::Destroy(_target->gameObject());
  _target = (new engine::GameObject("Camera Target"))->transform();
  // The order here defines the mode indices. The pointers lead into this object's own members.
  _cameras = {&thirdPersonCamera1, &thirdPersonCamera2, &thirdPersonCamera3, &thirdPersonFixCamera1,
              &thirdPersonFixCamera2};
  for (DefaultCamera* mode : _cameras) mode->Initialize();
  if (index != -1) selectCameraIndex = index;
  _initializeXAngle = INITIALIZE_X_ANGLE;
  UI_Default_action = action;
  UI_Default_actionLeft = actionLeft;
  UI_Default_actionRight = actionRight;
  // Taken before ChangeCamera below, since opening a mode already moves or scales the elements.
  UI_Default_actionTransform = TransformPRS(action);
  UI_Default_actionLeftTransform = TransformPRS(actionLeft);
  UI_Default_actionRightTransform = TransformPRS(actionRight);
  // Keeps ChangeCamera from closing the mode of an earlier binding.
  _selectCamera = nullptr;
  ChangeCamera(selectCameraIndex);
}

// Closing comes first so that the next mode starts from restored HUD poses. The immediate Update
// places the camera without waiting for LateUpdate. An index out of range, or a call before
// Initialize, changes nothing.
void MotorbikeCamera::ChangeCamera(int index) {
  DefaultCamera* next = camera(index);
  if (!next) return;
  if (_selectCamera) _selectCamera->Close();
  _selectCamera = next;
  _selectCamera->Changed();
  _selectCamera->Update();
}

void MotorbikeCamera::ChangeCamera(bool system) {
  if (!_cameras[0]) return;
  int index = selectCameraIndex;
  // Five tries cover every mode once; with all of them system modes the
  // camera stays in the one it has.
  for (int tries = 0; tries < CAMERA_COUNT; ++tries) {
    // Wraps after the last mode: from 2, with 3 and 4 as system modes, the tries are 3, 4 and 0,
    // and 0 opens.
    index = index + 1 >= CAMERA_COUNT ? 0 : index + 1;
    if (system || !_cameras[index]->system) {
      selectCameraIndex = index;
      ChangeCamera(index);
      return;
    }
  }
}

// Lasts until a mode is opened again, which puts the target back on the bike.
void MotorbikeCamera::ChangeLocalPosTargetCamera(Transform* newParent, const Vector3& newlocalPos) {
  if (!_target) return;
  _target->SetParent(newParent, false);
  _target->set_localPosition(newlocalPos);
}

void MotorbikeCamera::LateUpdate() {
  MotorbikeController* bike = _motorbike.get();
  if (!bike || !bike->model || !_selectCamera) return;
  // Stored before Update because the modes take their time step from this shared value.
  _deltaTime = CTime::instance()->deltaTime();
  _selectCamera->Update();
  // Called after the camera has moved, so a flare that follows it uses this frame's position.
  if (_lensFlare) _lensFlare->LateUpdate();
}
