// The switch of a camera that lets lens flares show in its picture: while a
// camera carries a disabled flare layer, no flare is drawn for it. A camera
// without one draws its flares.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class FlareLayer : public Component {
 public:
  template <class F>
  static void Declare(F&) {}
};

}  // namespace engine
