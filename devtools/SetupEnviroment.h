// An environment set-up helper of the editor; its work is not part of the program.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class SetupEnviroment : public engine::Component {
 public:
  template <class F>
  static void Declare(F&) {}
};
