// The remains of an older scene manager: a component that does nothing.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class OldManager : public engine::Component {
 public:
  template <class F>
  static void Declare(F&) {}
};
