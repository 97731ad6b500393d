// The pose mixer of one rider: two base motions at one frame (picked by a
// ratio), blended by base1ToBase2CrossFadeRatio, plus a frame of per-bone
// offsets that the rider fills; mixed onto the bones a step at a time, or
// added onto a clip's pose. Mixing allocates nothing.
#pragma once
#include <string>

#include "riding/BipManager.h"

class BipController : public BipManager {
 public:
  const BipMotion* base1Motion = nullptr;
  const BipMotion* base2Motion = nullptr;
  float base1ToBase2CrossFadeRatio = 0;
  BipFrame offsetMotion;

  template <class F>
  static void Declare(F& f) {
    BipManager::Declare(f);
  }

  void set_baseMotion(const BipMotion* motion) { base1Motion = base2Motion = motion; }
  float baseMotionFrameRatio() const { return _baseMotionFrameRatio; }
  // A new ratio picks the frame in the first base motion; the frame stays
  // when only the base motions change.
  void set_baseMotionFrameRatio(float ratio);
  int baseMotionFrame() const { return _baseMotionFrame; }

  // Collects the bones and clears the base motions, ratio, frame and blend.
  void Initialize(engine::Transform* root, const std::string& bipSceneObjectFirstWord);
  // Each bone a step `crossFadeRatio` from its pose toward its target pose.
  void MixMotion(float crossFadeRatio);
  // As above, starting from a frame of another motion instead of the bones' pose.
  void MixMotion(const BipMotion& baseMotion, int baseMotionFrame, float crossFadeRatio);
  // Adds the offsets onto the pose the bones hold (a clip's).
  void FixMotion();
  // The target pose of bone i; false while there is no base motion to read.
  bool TargetPose(int i, engine::Vector3& position, engine::Quaternion& rotation);

 private:
  bool BeginMix();
  void Target(int i, engine::Vector3& position, engine::Quaternion& rotation);
  float _baseMotionFrameRatio = 0;
  int _baseMotionFrame = 0;
  // Scratch of the mix, kept here so mixing allocates nothing.
  const BipFrame* _base1BipFrame = nullptr;
  const BipFrame* _base2BipFrame = nullptr;
  const BipFrame* _baseBipFrame = nullptr;
  const BipData* _base1BipData = nullptr;
  const BipData* _base2BipData = nullptr;
  const BipData* _baseBipData = nullptr;
  const BipData* _offsetBipData = nullptr;
  engine::Transform* _bipTransform = nullptr;
  int _f = 0;
};
