// Holds an ordered list of components of one template so code reaches them
// by index (a popup button: [0] its button, [1] its sprite, [2] its label).
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class ComponentLinker : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Component>> components;

  // The entry at index as T, or null.
  template <class T>
  T* Get(size_t index) const {
    return index < components.size() ? dynamic_cast<T*>(components[index].get()) : nullptr;
  }

  template <class F>
  static void Declare(F& f) {
    f.field("components", &ComponentLinker::components);
  }
};
