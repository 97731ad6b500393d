// The rows of the administrator screens: a clone of the row template under
// its parent, named and labelled, whose button selects the row's toggle.
#pragma once
#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIToggle.h"

class AdminRow {
 public:
  // The clone's toggle (null when the template has none); its label is the
  // first object of the row's SceneObjectLinker.
  static engine::UIToggle* Clone(engine::GameObject* rowTemplate, const std::string& name,
                                 const engine::Vector3& localPosition,
                                 const std::function<void(engine::UIToggle*)>& onClick);
};
