/*
 * Moves local poses between a list of bone transforms and stored frames, matched by bone index.
 * The bones have to be collected first, since an index without a transform is skipped in silence.
 * Calls that take a ratio turn it into a frame index and join the calls that take an index; the
 * index is clamped, and an empty motion turned away, before a frame is read. The fades all end in
 * CrossFadeBones, which hands single bones to Blend. The codec at the end turns motions into flat
 * lists of numbers and back.
 */
#include "riding/BipManager.h"

#include <cmath>
#include <functional>

#include "core/Vector3Tool.h"
#include "engine/scene/GameObject.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// ------------------------------------------------------------ bone pose

BipManager::BipData::BipData(const Vector3& p, const Quaternion& q)
    : position(p), rotation(q), _eulerAngles(q.eulerAngles()) {}

// The comparison is with the stored angles, not with the rotation, so a rotation assigned directly
// stays when the same angles are written again. The threshold is on the squared length: a change
// shorter than 0.00001 degrees counts as none.
void BipManager::BipData::set_eulerAngles(const Vector3& v) {
  if ((v - _eulerAngles).sqrMagnitude() < 1e-10f) return;
  _eulerAngles = v;
  rotation = Quaternion::Euler(v);
}

// Joins the new x to the stored y and z and takes the common path: 15 written over (10, 20, 30)
// passes on (15, 20, 30).
void BipManager::BipData::set_eulerAnglesX(float x) {
  _v = {x, _eulerAngles.y, _eulerAngles.z};
  set_eulerAngles(_v);
}

void BipManager::BipData::set_eulerAnglesY(float y) {
  _v = {_eulerAngles.x, y, _eulerAngles.z};
  set_eulerAngles(_v);
}

void BipManager::BipData::set_eulerAnglesZ(float z) {
  _v = {_eulerAngles.x, _eulerAngles.y, z};
  set_eulerAngles(_v);
}

// ------------------------------------------------------------ bones

std::vector<Transform*> BipManager::GetCollectBips(Transform* root, const std::string& word) {
  std::vector<Transform*> found;
  if (!root) return found;
  std::function<void(Transform*)> walk = [&](Transform* t) {
    // A name shorter than the word compares unequal. A transform that fails the test still has its
    // children searched, so bones below a differently named node are found.
    if (t->gameObject()->name().compare(0, word.size(), word) == 0) found.push_back(t);
    for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
  };
  walk(root);
  return found;
}

// A bone's place in this list is its index, so the hierarchy has to yield the bones in the order
// of the BIP constants. The old list goes first: a null root leaves it empty, and later pose calls
// move nothing.
void BipManager::SetCollectBips(Transform* root, const std::string& word) {
  bips.clear();
  for (Transform* t : GetCollectBips(root, word)) bips.emplace_back(t);
}

// ------------------------------------------------------------ frames

int BipManager::GetFrameByRatio(const BipMotion& motion, float frameRatio) {
  // NaN fails both comparisons and comes through the clamp unchanged, so it has to be caught
  // before the cast to int, which is undefined for it.
  float r = frameRatio < 0 ? 0 : (frameRatio > 1 ? 1 : frameRatio);
  if (!(r >= 0)) r = 0;  // NaN
  // The cast truncates: in 30 frames a ratio of 0.5 gives 14.5 and so frame 14, and 29 is reached
  // only at the very top of the range.
  return static_cast<int>(r * static_cast<float>(motion.frameCount() - 1));
}

// An empty motion has -1 as its last index, so frame 0 becomes -1 and the answer is true. Callers
// that go on to index the frames must test for emptiness themselves.
bool BipManager::CheckFrame(const BipMotion& motion, int& frame) {
  int last = motion.frameCount() - 1;
  if (frame > last) {
    frame = last;
    return true;
  }
  if (frame < 0) {
    frame = 0;
    return false;
  }
  return frame >= last;
}

void BipManager::MotionCapture(int frame) {
  // A frame out of range is ignored rather than clamped, so it cannot overwrite a neighbour's
  // capture. Until the motion is resized, 0 and 1 are the valid frames.
  if (frame < 0 || frame >= capturedMotion.frameCount()) return;
  BipFrame& f = capturedMotion.bipFrames[static_cast<size_t>(frame)];
  for (int i = 0; i < BIP_SIZE; ++i)
    if (Transform* t = Bone(i)) {
      f.bipDatas[static_cast<size_t>(i)].position = t->localPosition();
      f.bipDatas[static_cast<size_t>(i)].rotation = t->localRotation();
    }
}

// The frame is passed by value, so clamping it leaves the caller's own counter alone.
bool BipManager::Motion(const BipMotion& motion, int frame) {
  bool last = CheckFrame(motion, frame);
  if (motion.frameCount() == 0) return last;
  const BipFrame& f = motion.bipFrames[static_cast<size_t>(frame)];
  for (int i = 0; i < BIP_SIZE; ++i)
    if (Transform* t = Bone(i)) {
      t->set_localPosition(f.bipDatas[static_cast<size_t>(i)].position);
      t->set_localRotation(f.bipDatas[static_cast<size_t>(i)].rotation);
    }
  return last;
}

bool BipManager::Motion(const BipMotion& motion, int frame, const std::vector<int>& bones) {
  bool last = CheckFrame(motion, frame);
  if (motion.frameCount() == 0) return last;
  const BipFrame& f = motion.bipFrames[static_cast<size_t>(frame)];
  // The bone list can hold more than 31 transforms while a frame has 31 poses, hence the upper
  // bound here; Bone answers null for negative indices.
  for (int i : bones)
    if (Transform* t = i < BIP_SIZE ? Bone(i) : nullptr) {
      t->set_localPosition(f.bipDatas[static_cast<size_t>(i)].position);
      t->set_localRotation(f.bipDatas[static_cast<size_t>(i)].rotation);
    }
  return last;
}

bool BipManager::Motion(const BipMotion& motion, float frameRatio) {
  return Motion(motion, GetFrameByRatio(motion, frameRatio));
}

bool BipManager::Motion(const BipMotion& motion, float frameRatio, const std::vector<int>& bones) {
  return Motion(motion, GetFrameByRatio(motion, frameRatio), bones);
}

// Shows the caller's frame, then advances it. A two-frame motion started at 0 returns the wait
// twice and then nothing, with the counter left at 2.
std::optional<float> BipManager::PlayMotion(const BipMotion& motion, int& frame) {
  if (frame >= motion.frameCount()) return std::nullopt;
  Motion(motion, frame);
  ++frame;
  return frameRatePerSec;
}

// ------------------------------------------------------------ cross-fades

void BipManager::Blend(int i, const BipData* a, const BipData& b, float ratio) {
  Transform* t = Bone(i);
  if (!t) return;
  // With no start pose the bone's present one is used, so repeated calls close in on the target:
  // three calls at 0.5 leave an eighth of the distance.
  Vector3 p = a ? a->position : t->localPosition();
  Quaternion q = a ? a->rotation : t->localRotation();
  t->set_localPosition(Vector3Tool::Lerp(p, b.position, ratio));
  t->set_localRotation(QuaternionTool::Lerp(q, b.rotation, ratio));
}

void BipManager::CrossFadeBones(const BipMotion* baseMotion, int baseFrame, const BipMotion& targetMotion,
                                int targetFrame, float crossFadeRatio, const std::vector<int>* bones) {
  // Both motions need a frame, because clamping into an empty one gives -1 and the indexing below
  // would run out of bounds.
  if (targetMotion.frameCount() == 0 || (baseMotion && baseMotion->frameCount() == 0)) return;
  CheckFrame(targetMotion, targetFrame);
  if (baseMotion) CheckFrame(*baseMotion, baseFrame);
  const BipFrame& to = targetMotion.bipFrames[static_cast<size_t>(targetFrame)];
  const BipFrame* from = baseMotion ? &baseMotion->bipFrames[static_cast<size_t>(baseFrame)] : nullptr;
  auto one = [&](int i) {
    if (i < 0 || i >= BIP_SIZE) return;
    Blend(i, from ? &from->bipDatas[static_cast<size_t>(i)] : nullptr, to.bipDatas[static_cast<size_t>(i)],
          crossFadeRatio);
  };
  if (bones) {
    for (int i : *bones) one(i);
  } else {
    for (int i = 0; i < BIP_SIZE; ++i) one(i);
  }
}

// A null base makes the fade start from the pose the bones hold, and a null bone list stands for
// all 31 bones.
void BipManager::CrossFade(const BipMotion& target, int frame, float ratio) {
  CrossFadeBones(nullptr, 0, target, frame, ratio, nullptr);
}
void BipManager::CrossFade(const BipMotion& target, int frame, float ratio, const std::vector<int>& bones) {
  CrossFadeBones(nullptr, 0, target, frame, ratio, &bones);
}
void BipManager::CrossFade(const BipMotion& target, float frameRatio, float ratio) {
  CrossFadeBones(nullptr, 0, target, GetFrameByRatio(target, frameRatio), ratio, nullptr);
}
void BipManager::CrossFade(const BipMotion& target, float frameRatio, float ratio, const std::vector<int>& bones) {
  CrossFadeBones(nullptr, 0, target, GetFrameByRatio(target, frameRatio), ratio, &bones);
}
void BipManager::CrossFade(const BipMotion& base, int baseFrame, const BipMotion& target, int targetFrame,
                           float ratio) {
  CrossFadeBones(&base, baseFrame, target, targetFrame, ratio, nullptr);
}
void BipManager::CrossFade(const BipMotion& base, int baseFrame, const BipMotion& target, int targetFrame,
                           float ratio, const std::vector<int>& bones) {
  CrossFadeBones(&base, baseFrame, target, targetFrame, ratio, &bones);
}
// Each ratio is applied to its own motion, so lengths may differ: 0.5 means frame 5 of 11 but
// frame 14 of 30.
void BipManager::CrossFade(const BipMotion& base, float baseRatio, const BipMotion& target, float targetRatio,
                           float ratio) {
  CrossFadeBones(&base, GetFrameByRatio(base, baseRatio), target, GetFrameByRatio(target, targetRatio), ratio,
                 nullptr);
}
void BipManager::CrossFade(const BipMotion& base, float baseRatio, const BipMotion& target, float targetRatio,
                           float ratio, const std::vector<int>& bones) {
  CrossFadeBones(&base, GetFrameByRatio(base, baseRatio), target, GetFrameByRatio(target, targetRatio), ratio,
                 &bones);
}

// ------------------------------------------------------------ content

void engine::Codec<BipManager::BipMotion>::Read(const Json& j, BipManager::BipMotion& m, LoadContext& ctx) {
  if (!ctx.ExpectObject(j)) return;
  ctx.Read(j, "name", m.name, JsonReader::Required);
  // Frames are gathered aside and replace the motion's old ones in a single move at the end.
  std::vector<BipManager::BipFrame> frames;
  ctx.ForEach(
      j, "frames",
      [&](const Json& f) {
        constexpr size_t kNumbers = 7 * BipManager::BIP_SIZE;
        if (!f.is_array() || f.size() != kNumbers) {
          ctx.Error("expected " + std::to_string(kNumbers) + " numbers (7 for each of " +
                    std::to_string(BipManager::BIP_SIZE) + " bones), found " +
                    (f.is_array() ? std::to_string(f.size()) + " values" : JsonReader::Describe(f)));
          return;
        }
        float n[kNumbers];
        for (size_t k = 0; k < kNumbers; ++k) {
          auto at = ctx.Enter(k);
          // Leaving here drops the whole frame, so a half-read one is never stored.
          if (!ctx.ReadValue(f[k], n[k])) return;
        }
        BipManager::BipFrame frame;
        for (int b = 0; b < BipManager::BIP_SIZE; ++b) {
          // Bone 2, for example, starts at number 14: its position is 14 to 16 and its rotation 17
          // to 20.
          const float* d = &n[b * 7];
          // Written decimals seldom give an exact unit quaternion, so the rotation is normalized
          // before it is used; the constructor derives the Euler angles from it.
          frame.bipDatas[static_cast<size_t>(b)] =
              BipManager::BipData({d[0], d[1], d[2]}, Quaternion::Normalize({d[3], d[4], d[5], d[6]}));
        }
        frames.push_back(std::move(frame));
      },
      JsonReader::Required);
  m.bipFrames = std::move(frames);
}

void engine::Codec<BipManager::BipMotion>::Write(const BipManager::BipMotion& m, Json& j, SaveContext&) {
  j = Json::object();
  j["name"] = m.name;
  Json frames = Json::array();
  for (const auto& f : m.bipFrames) {
    // The order must match Read: position, then rotation with w last. Euler angles are not
    // written, as reading rebuilds them.
    Json numbers = Json::array();
    for (const auto& d : f.bipDatas)
      for (float v : {d.position.x, d.position.y, d.position.z, d.rotation.x, d.rotation.y, d.rotation.z, d.rotation.w})
        numbers.push_back(v);
    frames.push_back(std::move(numbers));
  }
  j["frames"] = std::move(frames);
}
