// Keeps the scene's lens flare at a fixed offset from the race camera, so the
// flare stays toward the sun wherever the camera goes. Its editor switch
// places the flare once from the sun light and stores that offset.
#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class LensFlareHelper : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 offset;
  engine::Ref<engine::Light> updateLight;
  float updateDistance = 30;
  float updateHeight = 5;
  bool update = false;

  template <class F>
  static void Declare(F& f) {
    f.field("target", &LensFlareHelper::target).field("offset", &LensFlareHelper::offset);
    f.field("updateLight", &LensFlareHelper::updateLight).field("updateDistance", &LensFlareHelper::updateDistance);
    f.field("updateHeight", &LensFlareHelper::updateHeight).field("update", &LensFlareHelper::update);
  }

  void Awake() override { _transform = transform(); }
  void LateUpdate() override;

 private:
  void Place();
  engine::Ref<engine::Transform> _transform;
};
