// An authored list of scene objects; the administrator screens reach their
// parts through it.
#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/core/Ref.h"

class SceneObjectLinker : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> sceneObjects;
  template <class F>
  static void Declare(F& f) {
    f.field("sceneObjects", &SceneObjectLinker::sceneObjects);
  }
};
