// The distance level-of-detail of a model's renderers.
#pragma once
#include "engine/scene/Component.h"

class DistanceLOD : public engine::Component {
 public:
  // The lowest detail level the renderers may choose; the graphics level of
  // the user settings sets it.
  static inline int beginLevel = 0;
};
