// The overhead camera of the race minimap: after every frame step of the HUD
// it stands over its target's x and z at its own height and turns with the
// target's heading, rendering into the HUD's minimap texture. Reached through
// the race UI root's `camMinimap`.
#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/Transform.h"

class MinimapCamera : public engine::Component {
 public:
  engine::Ref<engine::Transform> MiniMapTarget;
  engine::Ref<engine::Camera> Cam;

  template <class F>
  static void Declare(F& f) {
    f.field("Cam", &MinimapCamera::Cam);
  }

  // Follows `target` and takes the camera of this object.
  void SetTarget(engine::Transform* target);
  void OnLateUpdate();
  void Init() {}
};
