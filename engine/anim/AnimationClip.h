// A keyframed clip of bone poses, authored in content ("Anim/Rider/Start"):
// for each bone, named by its path below the object that plays the clip,
// keys of local position and rotation, sampled with linear and spherical
// interpolation between neighbouring keys. The clip's name is its file name.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Content.h"
#include "engine/scene/DataObject.h"

namespace engine {

// What a clip does at its end: stop (Once), start again (Loop) or hold its
// last pose and keep playing (ClampForever).
enum class WrapMode { Once = 1, Loop = 2, ClampForever = 8 };

struct BoneKey {
  float time = 0;
  Vector3 position;
  Quaternion rotation;
};

// Keys of one bone, in rising time. Authored as
// {"path": "Bip01/Bip01 Pelvis", "keys": [[t, px, py, pz, ex, ey, ez], ...]}
// with Euler angles in degrees, or eight numbers ending in a quaternion.
struct BoneCurve {
  std::string path;
  std::vector<BoneKey> keys;

  // The pose at time t (held before the first key and after the last).
  void Sample(float t, Vector3& position, Quaternion& rotation) const;
};

template <>
struct Codec<BoneCurve> {
  static void Read(const Json& j, BoneCurve& c, LoadContext& ctx);
  static void Write(const BoneCurve& c, Json& j, SaveContext& ctx);
};

class AnimationClip : public DataObject {
 public:
  float length = 1;  // seconds
  WrapMode wrapMode = WrapMode::Once;
  std::vector<BoneCurve> bones;

  template <class F>
  static void Declare(F& f) {
    f.field("length", &AnimationClip::length).field("wrapMode", &AnimationClip::wrapMode);
    f.field("bones", &AnimationClip::bones);
  }
  // A clip of no length cannot be played through: it is reported and held at 1 s.
  void OnEnable() override;
};

}  // namespace engine
