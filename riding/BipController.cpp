/*
 * Builds a target pose per bone from two base motions and the offsets, then writes it to the bones
 * in full or by a fraction. BeginMix has to succeed before Target runs, since it sets the frame
 * pointers that Target reads. Both mixing methods and TargetPose follow that order, while
 * FixMotion needs no base motion. The scratch members are shared by these methods, so calls on one
 * mixer must not overlap.
 */
#include "riding/BipController.h"

#include "core/Vector3Tool.h"

using engine::Quaternion;
using engine::Vector3;

void BipController::set_baseMotionFrameRatio(float ratio) {
  if (ratio == _baseMotionFrameRatio) return;
  _baseMotionFrameRatio = ratio;
  _baseMotionFrame = base1Motion ? GetFrameByRatio(*base1Motion, ratio) : 0;
}

void BipController::Initialize(engine::Transform* root, const std::string& bipSceneObjectFirstWord) {
  SetCollectBips(root, bipSceneObjectFirstWord);
  base1Motion = base2Motion = nullptr;
  // Written directly, since the ratio's setter returns early on an equal value. The offsets are
  // not cleared here.
  _baseMotionFrameRatio = 0;
  _baseMotionFrame = 0;
  base1ToBase2CrossFadeRatio = 0;
}

bool BipController::BeginMix() {
  if (!base1Motion || !base2Motion || base1Motion->frameCount() == 0 || base2Motion->frameCount() == 0) return false;
  // The frame came from the first motion's length, perhaps of another pair:
  // each motion is read within its own frames.
  int f1 = _baseMotionFrame, f2 = _baseMotionFrame;
  CheckFrame(*base1Motion, f1);
  CheckFrame(*base2Motion, f2);
  _base1BipFrame = &base1Motion->bipFrames[static_cast<size_t>(f1)];
  _base2BipFrame = &base2Motion->bipFrames[static_cast<size_t>(f2)];
  return true;
}

// The offset is added in full whatever the blend: with base positions 0 and 4, a blend of 0.25 and
// an offset of 1, the target is 1 + 1 = 2. The index is not checked here.
void BipController::Target(int i, Vector3& position, Quaternion& rotation) {
  _base1BipData = &_base1BipFrame->bipDatas[static_cast<size_t>(i)];
  _base2BipData = &_base2BipFrame->bipDatas[static_cast<size_t>(i)];
  _offsetBipData = &offsetMotion.bipDatas[static_cast<size_t>(i)];
  float r = base1ToBase2CrossFadeRatio;
  position = Vector3Tool::Lerp(_base1BipData->position, _base2BipData->position, r) + _offsetBipData->position;
  // The offset turns the bone in its own blended frame.
  rotation = QuaternionTool::Lerp(_base1BipData->rotation, _base2BipData->rotation, r) * _offsetBipData->rotation;
}

bool BipController::TargetPose(int i, Vector3& position, Quaternion& rotation) {
  if (i < 0 || i >= BIP_SIZE || !BeginMix()) return false;
  Target(i, position, rotation);
  return true;
}

// Repeated calls close in on the target: at ratio 0.5, a bone at 0 with target 8 goes to 4, then
// 6. Offsets belong to the target, so they do not pile up.
void BipController::MixMotion(float crossFadeRatio) {
  if (!BeginMix()) return;
  Vector3 p;
  Quaternion q;
  for (_f = 0; _f < BIP_SIZE; ++_f) {
    _bipTransform = Bone(_f);
    if (!_bipTransform) continue;
    Target(_f, p, q);
    // A whole step lands on the target itself, not a rounding away from it.
    _bipTransform->set_localPosition(crossFadeRatio >= 1 ? p : Vector3Tool::Lerp(_bipTransform->localPosition(), p, crossFadeRatio));
    _bipTransform->set_localRotation(crossFadeRatio >= 1 ? q : QuaternionTool::Lerp(_bipTransform->localRotation(), q, crossFadeRatio));
  }
}

void BipController::MixMotion(const BipMotion& baseMotion, int baseMotionFrame, float crossFadeRatio) {
  if (baseMotion.frameCount() == 0 || !BeginMix()) return;
  CheckFrame(baseMotion, baseMotionFrame);
  // The start pose comes from this frame, so repeating a call with the same inputs gives the same
  // pose instead of moving closer.
  _baseBipFrame = &baseMotion.bipFrames[static_cast<size_t>(baseMotionFrame)];
  Vector3 p;
  Quaternion q;
  for (_f = 0; _f < BIP_SIZE; ++_f) {
    _bipTransform = Bone(_f);
    if (!_bipTransform) continue;
    _baseBipData = &_baseBipFrame->bipDatas[static_cast<size_t>(_f)];
    Target(_f, p, q);
    _bipTransform->set_localPosition(crossFadeRatio >= 1 ? p : Vector3Tool::Lerp(_baseBipData->position, p, crossFadeRatio));
    _bipTransform->set_localRotation(crossFadeRatio >= 1 ? q : QuaternionTool::Lerp(_baseBipData->rotation, q, crossFadeRatio));
  }
}

// Each call adds to what the bones hold, so the pose must be rewritten between calls: a bone at 1
// with offset 0.5 goes to 1.5, then 2.
void BipController::FixMotion() {
  for (_f = 0; _f < BIP_SIZE; ++_f) {
    _bipTransform = Bone(_f);
    if (!_bipTransform) continue;
    _offsetBipData = &offsetMotion.bipDatas[static_cast<size_t>(_f)];
    _bipTransform->set_localPosition(_bipTransform->localPosition() + _offsetBipData->position);
    _bipTransform->set_localRotation(_bipTransform->localRotation() * _offsetBipData->rotation);
  }
}
