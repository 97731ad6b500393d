/*
 * Samples bone curves and converts them from and to JSON. Read accepts only keys with finite,
 * strictly rising times, and Sample depends on that order both to find the right pair of keys and
 * to divide by their distance.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

// The text is the "type" that content files give.
REGISTER_TYPE(AnimationClip, "AnimationClip");

void BoneCurve::Sample(float t, Vector3& position, Quaternion& rotation) const {
  // A curve without keys leaves the caller's position and rotation as they were.
  if (keys.empty()) return;
  if (t <= keys.front().time || keys.size() == 1) {
    position = keys.front().position;
    rotation = keys.front().rotation;
    return;
  }
  for (size_t i = 1; i < keys.size(); ++i) {
    const BoneKey& b = keys[i];
    // The first key at or after t ends the segment. With keys at 0 and 1 s, t = 0.5 gives u = 0.5,
    // so 0 and 90 degrees about one axis blend to 45.
    if (t > b.time) continue;
    const BoneKey& a = keys[i - 1];
    float u = (t - a.time) / (b.time - a.time);  // key times rise strictly
    position = Vector3::Lerp(a.position, b.position, u);
    rotation = Quaternion::Slerp(a.rotation, b.rotation, u);
    return;
  }
  position = keys.back().position;
  rotation = keys.back().rotation;
}

void Codec<BoneCurve>::Read(const Json& j, BoneCurve& c, LoadContext& ctx) {
  if (!ctx.ExpectObject(j)) return;
  ctx.Read(j, "path", c.path, JsonReader::Required);
  std::vector<BoneKey> keys;
  ctx.ForEach(
      j, "keys",
      [&](const Json& k) {
        float f[8];
        size_t n = ctx.ReadFloats(k, f, 7, 8);
        // An entry that does not yield 7 or 8 numbers is dropped; the other keys are still read.
        if (n == 0) return;
        if (!std::isfinite(f[0]) || f[0] < 0) {
          ctx.Error("a key time must be 0 or more");
          return;
        }
        // Compared with the last key kept, not the last one read. Equal times are refused too, as
        // they would make Sample divide by zero.
        if (!keys.empty() && !(f[0] > keys.back().time)) {
          ctx.Error("key times must rise: " + std::to_string(f[0]) + " follows " + std::to_string(keys.back().time));
          return;
        }
        BoneKey key;
        key.time = f[0];
        key.position = {f[1], f[2], f[3]};
        key.rotation = n == 8 ? Quaternion::Normalize({f[4], f[5], f[6], f[7]}) : Quaternion::Euler(f[4], f[5], f[6]);
        keys.push_back(key);
      },
      JsonReader::Required);
  // Replaces the old keys instead of adding to them.
  c.keys = std::move(keys);
}

void Codec<BoneCurve>::Write(const BoneCurve& c, Json& j, SaveContext&) {
  j = Json::object();
  j["path"] = c.path;
  Json keys = Json::array();
  // Writes the eight-number form, so reading it back needs no Euler conversion.
  for (const BoneKey& k : c.keys)
    keys.push_back({k.time, k.position.x, k.position.y, k.position.z, k.rotation.x, k.rotation.y, k.rotation.z,
                    k.rotation.w});
  j["keys"] = std::move(keys);
}

void AnimationClip::OnEnable() {
  // The negated test also catches NaN, and isfinite catches infinity.
  if (!(length > 0) || !std::isfinite(length)) {
    Debug::LogError("AnimationClip \"" + name() + "\": its length must be above 0; it plays as 1 s");
    length = 1;
  }
}

}  // namespace engine
