// Scene-wide render settings: the ambient light and the fog. A scene may
// author them in its "renderSettings" block; loading a scene on its own puts
// back the defaults first, so one scene's fog never leaks into the next.
#pragma once
#include "engine/io/JsonReader.h"
#include "engine/math/Color.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2 };

class RenderSettings {
 public:
  static inline Color ambientLight{0.25f, 0.25f, 0.28f, 1};
  // The fog of lit meshes: their colour goes toward fogColor with the
  // distance from the camera (linear between the start and end distances, or
  // exponential with the density).
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
  static inline FogMode fogMode = FogMode::Linear;
  static inline float fogDensity = 0.01f;
  static inline float fogStartDistance = 0;
  static inline float fogEndDistance = 300;

  static void Reset();
  // The members of a "renderSettings" block that are given; faults are
  // reported through the reader and leave the setting as it was.
  static void Apply(const Json& block, JsonReader& reader);
};

}  // namespace engine
