// A switch for developers that freezes every physics body and turns every
// collider off in the loaded scenes.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class TestXoa : public engine::Component {
 public:
  template <class F>
  static void Declare(F&) {}
  void DisableAllPhysics();
};
