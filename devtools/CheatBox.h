// Counts presses for the cheat panel: each frame in which the primary
// pointer (a touch or the left mouse button) goes down is one press.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class CheatBox : public engine::Component {
 public:
  template <class F>
  static void Declare(F&) {}
  void Update() override;
};
