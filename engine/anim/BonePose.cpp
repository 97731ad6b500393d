/*
 * Blends weighted clip samples into the local position and rotation of bound transforms. Bind maps
 * each clip's curves to entries in one bone list, and the caller keeps that index table to pass to
 * Add. Each frame Begin clears the sums, Add accumulates into them and Write turns them into a
 * pose, filling missing weight from the held pose.
 */
#include "engine/anim/BonePose.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

void BonePose::Bind(Transform* root, const AnimationClip& clip, std::vector<int>& curveBones,
                    const std::string& owner) {
  curveBones.assign(clip.bones.size(), -1);
  for (size_t c = 0; c < clip.bones.size(); ++c) {
    const std::string& path = clip.bones[c].path;
    int found = -1;
    // Clips that move the same path share one bone, so their samples add up in one place.
    for (size_t b = 0; b < bones_.size(); ++b)
      if (bones_[b].path == path) found = static_cast<int>(b);
    if (found < 0) {
      Transform* t = root ? (path.empty() ? root : root->Find(path)) : nullptr;
      if (!t) {
        if (std::find(missing_.begin(), missing_.end(), path) == missing_.end()) {
          missing_.push_back(path);
          Debug::LogWarning(owner + ": clip \"" + clip.name() + "\" moves \"" + path + "\", which it does not have");
        }
        continue;
      }
      Bone b;
      b.transform = t;
      b.path = path;
      b.heldPosition = t->localPosition();
      b.heldRotation = t->localRotation();
      bones_.push_back(b);
      found = static_cast<int>(bones_.size()) - 1;
    }
    curveBones[c] = found;
  }
}

void BonePose::HoldCurrent() {
  for (Bone& b : bones_)
    if (Transform* t = b.transform.get()) {
      b.heldPosition = t->localPosition();
      b.heldRotation = t->localRotation();
    }
}

void BonePose::Begin() {
  for (Bone& b : bones_) {
    b.weight = 0;
    b.position = Vector3::zero();
    // All zero, not the identity, because Add sums quaternions into it.
    b.rotation = {0, 0, 0, 0};
  }
}

void BonePose::Add(const AnimationClip& clip, const std::vector<int>& curveBones, float time, float weight) {
  // Written this way round so that a NaN weight is rejected as well.
  if (!(weight > 0)) return;
  for (size_t c = 0; c < clip.bones.size() && c < curveBones.size(); ++c) {
    if (curveBones[c] < 0) continue;
    Bone& b = bones_[static_cast<size_t>(curveBones[c])];
    Vector3 p;
    Quaternion q;
    clip.bones[c].Sample(time, p, q);
    // Quaternions q and -q are one rotation: add each on the side of the first.
    if (b.weight > 0 && Quaternion::Dot(b.rotation, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
    b.position += p * weight;
    b.rotation = {b.rotation.x + q.x * weight, b.rotation.y + q.y * weight, b.rotation.z + q.z * weight,
                  b.rotation.w + q.w * weight};
    b.weight += weight;
  }
}

void BonePose::Write() {
  for (Bone& b : bones_) {
    // A bone that got no sample this frame keeps its transform untouched.
    if (!(b.weight > 0)) continue;
    Transform* t = b.transform.get();
    if (!t) continue;
    Vector3 p = b.position;
    Quaternion q = b.rotation;
    // With weight 0.25, a sample x of 8 and a held x of 4, the sum 2 gains 4 * 0.75 and gives 5.
    if (b.weight < 1) {
      float rest = 1 - b.weight;
      Quaternion h = b.heldRotation;
      if (Quaternion::Dot(q, h) < 0) h = {-h.x, -h.y, -h.z, -h.w};
      p += b.heldPosition * rest;
      q = {q.x + h.x * rest, q.y + h.y * rest, q.z + h.z * rest, q.w + h.w * rest};
    } else {
      // Weights above 1 are averaged; the rotation needs no division, since Normalize removes its
      // scale.
      p = p / b.weight;
    }
    t->set_localPosition(p);
    t->set_localRotation(Quaternion::Normalize(q));
  }
}

}  // namespace engine
