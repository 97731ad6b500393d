// A generator of telephone poles and their lines, from the editor; its work is not part of the program.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class MapTelephonePoleLineGenerator : public engine::Component {
 public:
  template <class F>
  static void Declare(F&) {}
};
