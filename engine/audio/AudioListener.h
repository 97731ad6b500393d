// Marks the object that hears the game's sounds (the camera, or the player's
// motorbike, which adds one at run time); sound objects that belong to no
// scene object are attached to it. The most recently enabled listener hears.
#pragma once
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  template <class F>
  static void Declare(F&) {}

  void OnEnable() override;
  void OnDisable() override;
  // The listener that hears now, or null when none is enabled.
  static AudioListener* current();

 private:
  using Enabled = InstanceRegistry<AudioListener>;
};

}  // namespace engine
