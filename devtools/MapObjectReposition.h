// A map object placement helper of the editor; its work is not part of the program.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class MapObjectReposition : public engine::Component {
 public:
  template <class F>
  static void Declare(F&) {}
};
