// The bones a clip player or animator moves: each clip curve bound to a
// transform below the player's object, and the blend of weighted clip
// samples that is written to those transforms. Where the weights of a bone
// add up to less than 1, the rest is the pose the bone held when the last
// fade began, so a clip fades in from wherever the bone was.
#pragma once
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"

namespace engine {

class BonePose {
 public:
  // Index of the bone of each curve of the clip (-1: no transform at that path).
  // Bones are added as new paths are met; a path found nowhere is logged once.
  void Bind(Transform* root, const AnimationClip& clip, std::vector<int>& curveBones, const std::string& owner);
  // Remembers every bone's current pose as what partial weights blend with.
  void HoldCurrent();
  // One pose: Begin, then Add each weighted clip sample, then Write.
  void Begin();
  void Add(const AnimationClip& clip, const std::vector<int>& curveBones, float time, float weight);
  void Write();
  size_t boneCount() const { return bones_.size(); }

 private:
  struct Bone {
    Ref<Transform> transform;
    std::string path;
    Vector3 heldPosition;
    Quaternion heldRotation;
    Vector3 position;     // weighted sum of this frame
    Quaternion rotation;  // weighted sum of this frame, each aligned with the first
    float weight = 0;
  };
  std::vector<Bone> bones_;
  std::vector<std::string> missing_;  // paths already reported
};

}  // namespace engine
