// The pose store of a rider's 31-bone biped skeleton: the bone table, bone
// poses, frames and captured motions, and the operations that read poses off
// the bones and put motion frames (or blends of two) back on them.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"

class BipManager {
 public:
  static constexpr int BIP_SIZE = 31;
  static constexpr int CAPTURE_MOTION_SIZE = 2;
  // Bone indices; the bone list and every frame are in this order.
  static constexpr int BIP = 0, BIP_PELVIS = 1, BIP_SPINE = 2, BIP_L_THIGH = 3, BIP_L_CALF = 4, BIP_L_FOOT = 5,
                       BIP_L_TOE0 = 6, BIP_R_THIGH = 7, BIP_R_CALF = 8, BIP_R_FOOT = 9, BIP_R_TOE0 = 10,
                       BIP_SPINE1 = 11, BIP_SPINE2 = 12, BIP_NECK = 13, BIP_HEAD = 14, BIP_L_CLAVICLE = 15,
                       BIP_L_UPPERARM = 16, BIP_L_FOREARM = 17, BIP_L_HAND = 18, BIP_L_FINGER0 = 19,
                       BIP_L_FINGER01 = 20, BIP_L_FINGER1 = 21, BIP_L_FINGER11 = 22, BIP_R_CLAVICLE = 23,
                       BIP_R_UPPERARM = 24, BIP_R_FOREARM = 25, BIP_R_HAND = 26, BIP_R_FINGER0 = 27,
                       BIP_R_FINGER01 = 28, BIP_R_FINGER1 = 29, BIP_R_FINGER11 = 30;

  // The pose of one bone. Its rotation is rebuilt from Euler angles only when
  // the angles written differ from the stored ones.
  class BipData {
   public:
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 _eulerAngles;
    static inline engine::Vector3 _v;  // the last angles passed through a component setter

    BipData() = default;
    BipData(const engine::Vector3& p, const engine::Quaternion& q);

    const engine::Vector3& eulerAngles() const { return _eulerAngles; }
    void set_eulerAngles(const engine::Vector3& v);
    float eulerAnglesX() const { return _eulerAngles.x; }
    float eulerAnglesY() const { return _eulerAngles.y; }
    float eulerAnglesZ() const { return _eulerAngles.z; }
    void set_eulerAnglesX(float x);
    void set_eulerAnglesY(float y);
    void set_eulerAnglesZ(float z);
    void EulerAngles(float x, float y, float z) { set_eulerAngles({x, y, z}); }
  };

  class BipFrame {
   public:
    std::vector<BipData> bipDatas = std::vector<BipData>(BIP_SIZE);
  };

  // A captured motion: frames of every bone's local pose. Authored as
  // {"name": "...", "frames": [[px, py, pz, qx, qy, qz, qw] x 31 bones, ...]}.
  class BipMotion {
   public:
    std::string name;
    std::vector<BipFrame> bipFrames;
    BipMotion() = default;
    explicit BipMotion(int frameCount) : bipFrames(static_cast<size_t>(frameCount < 0 ? 0 : frameCount)) {}
    int frameCount() const { return static_cast<int>(bipFrames.size()); }
  };

  std::vector<engine::Ref<engine::Transform>> bips;
  BipMotion capturedMotion{CAPTURE_MOTION_SIZE};
  float frameRatePerSec = 1.0f / 60.0f;

  template <class F>
  static void Declare(F& f) {
    f.field("bips", &BipManager::bips);
  }

  // Every transform under root, root included and inactive ones too, in
  // depth-first hierarchy order, whose name begins with the word.
  static std::vector<engine::Transform*> GetCollectBips(engine::Transform* root, const std::string& bipSceneObjectFirstWord);
  void SetCollectBips(engine::Transform* root, const std::string& bipSceneObjectFirstWord);

  float frameRate() const { return _frameRate; }
  void set_frameRate(float v) {
    _frameRate = v;
    frameRatePerSec = 1 / v;
  }

  static int GetFrameByRatio(const BipMotion& motion, float frameRatio);
  // Clamps the frame into the motion; true when it is (or was past) the last one.
  static bool CheckFrame(const BipMotion& motion, int& frame);

  // Copies each bone's local pose into that frame of the captured motion.
  void MotionCapture(int frame);
  bool Motion(const BipMotion& motion, int frame);
  bool Motion(const BipMotion& motion, int frame, const std::vector<int>& bones);
  bool Motion(const BipMotion& motion, float frameRatio);
  bool Motion(const BipMotion& motion, float frameRatio, const std::vector<int>& bones);
  // One step of a frame-by-frame playback: the wait until the next frame,
  // or nothing once every frame was shown.
  std::optional<float> PlayMotion(const BipMotion& motion, int& frame);

  // Bones from their current pose toward a frame of the target.
  void CrossFade(const BipMotion& targetMotion, int targetMotionFrame, float crossFadeRatio);
  void CrossFade(const BipMotion& targetMotion, int targetMotionFrame, float crossFadeRatio, const std::vector<int>& bones);
  void CrossFade(const BipMotion& targetMotion, float targetMotionFrameRatio, float crossFadeRatio);
  void CrossFade(const BipMotion& targetMotion, float targetMotionFrameRatio, float crossFadeRatio,
                 const std::vector<int>& bones);
  // Bones from a frame of the base toward a frame of the target.
  void CrossFade(const BipMotion& baseMotion, int baseMotionFrame, const BipMotion& targetMotion,
                 int targetMotionFrame, float crossFadeRatio);
  void CrossFade(const BipMotion& baseMotion, int baseMotionFrame, const BipMotion& targetMotion,
                 int targetMotionFrame, float crossFadeRatio, const std::vector<int>& bones);
  void CrossFade(const BipMotion& baseMotion, float baseMotionFrameRatio, const BipMotion& targetMotion,
                 float targetMotionFrameRatio, float crossFadeRatio);
  void CrossFade(const BipMotion& baseMotion, float baseMotionFrameRatio, const BipMotion& targetMotion,
                 float targetMotionFrameRatio, float crossFadeRatio, const std::vector<int>& bones);

 protected:
  engine::Transform* Bone(int i) const {
    return i >= 0 && i < static_cast<int>(bips.size()) ? bips[static_cast<size_t>(i)].get() : nullptr;
  }
  // Puts bone i between a and b (from its own pose when a is null).
  void Blend(int i, const BipData* a, const BipData& b, float ratio);
  void CrossFadeBones(const BipMotion* baseMotion, int baseFrame, const BipMotion& targetMotion, int targetFrame,
                      float crossFadeRatio, const std::vector<int>* bones);

 private:
  float _frameRate = 60;
};

// A motion's frames read from and written to content: each frame a list of
// 7 numbers per bone; a frame of another length is reported at its path.
template <>
struct engine::Codec<BipManager::BipMotion> {
  static void Read(const Json& j, BipManager::BipMotion& m, LoadContext& ctx);
  static void Write(const BipManager::BipMotion& m, Json& j, SaveContext& ctx);
};
