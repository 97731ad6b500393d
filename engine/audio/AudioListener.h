// Marks the object that hears the game's sounds (the camera, normally); sound
// objects that belong to no scene object are attached to it.
#pragma once
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  template <class F>
  static void Declare(F&) {}
};

}  // namespace engine
