// A touch area of the widget toolkit: a box around a centre in its object's
// local space (the depth of the size is not used); while it is enabled on an
// active object the UI camera of its root can press, click and drag it.
#pragma once
#include <vector>

#include "engine/core/InstanceRegistry.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

class UIBoxCollider : public Component {
 public:
  Vector3 center;
  Vector3 size{100, 100, 0};

  // Where a world-space ray crosses the box's plane, when that lies inside it.
  bool Raycast(const Vector3& origin, const Vector3& direction, Vector3& hit) const;
  // The depth touches rank it by: its own widget's, else the deepest widget below it.
  int widgetDepth() const;

  static const std::vector<UIBoxCollider*>& list();
  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  static void Declare(F& f) {
    f.field("center", &UIBoxCollider::center);
    f.field("size", &UIBoxCollider::size);
  }

 private:
  using Registry = InstanceRegistry<UIBoxCollider>;
};

}  // namespace engine
