// A keyframed value curve with tangents (cubic Hermite between keys), authored
// in content and evaluated at a point.
#pragma once
#include <vector>

#include "engine/scene/Content.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  template <class F>
  static void Declare(F& f) {
    f.field("time", &Keyframe::time).field("value", &Keyframe::value);
    f.field("inTangent", &Keyframe::inTangent).field("outTangent", &Keyframe::outTangent);
  }
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float v);
  // Value at time t; before the first key and after the last the end values hold.
  float Evaluate(float t) const;
  int length() const { return static_cast<int>(keys.size()); }
  void AddKey(float time, float value);
};

// Authored as a list of keys: [{"time":0,"value":0,"inTangent":0,"outTangent":1}, ...].
template <>
struct Codec<AnimationCurve> {
  static void Read(const Json& j, AnimationCurve& c, LoadContext& ctx) {
    if (!j.is_object()) {
      Codec<std::vector<Keyframe>>::Read(j, c.keys, ctx);
    } else if (const Json* keys = ctx.Find(j, "keys", JsonReader::Required)) {
      auto scope = ctx.Enter("keys");
      Codec<std::vector<Keyframe>>::Read(*keys, c.keys, ctx);
    }
  }
  static void Write(const AnimationCurve& c, Json& j, SaveContext& ctx) { Codec<std::vector<Keyframe>>::Write(c.keys, j, ctx); }
};

}  // namespace engine
