// A stress test for developers: clones a template many times at random
// points of a box around the object, and offers two overlay buttons, one with
// the frame rate that restarts its average and one that gives every clone
// the material again (after it was changed).
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"

class PerformanceCheck : public engine::Component, public engine::DebugGUIClient {
 public:
  static constexpr float BUTTON_FONT_SIZE = 10;

  engine::Ref<engine::GameObject> target;
  int count = 100;
  engine::Vector3 positionRange;
  engine::Ref<engine::MaterialAsset> material;

  template <class F>
  static void Declare(F& f) {
    f.field("target", &PerformanceCheck::target).field("count", &PerformanceCheck::count);
    f.field("positionRange", &PerformanceCheck::positionRange).field("material", &PerformanceCheck::material);
  }

  void Start() override;
  void OnEnable() override { engine::DebugOverlay::Get().Add(this); }
  void OnDisable() override { engine::DebugOverlay::Get().Remove(this); }
  void OnGUI() override;
  void ChangeMaterial();

  const std::vector<engine::Ref<engine::MeshRenderer>>& renderers() const { return _renderers; }

 private:
  std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
};
