// One exhaust flame of a motorbike: once activated it flashes three to five
// times at random scales, 0.01 to 0.015 s apart, then goes dark again.
#pragma once
#include "core/RandomBox.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class BackfireController : public engine::Component {
 public:
  static constexpr int SHOW_MIN_COUNT = 3;
  static constexpr int SHOW_MAX_COUNT = 6;
  static constexpr float SHOW_MIN_DELAY = 0.01f;
  static constexpr float SHOW_MAX_DELAY = 0.015f;

  engine::Ref<engine::MeshRenderer> _renderer;
  engine::Ref<engine::Transform> _transform;
  engine::Vector3 randomMinScale{0.5f, 0.5f, 0.5f};
  engine::Vector3 randomMaxScale{1, 1, 2.5f};

  template <class F>
  static void Declare(F& f) {
    f.field("randomMinScale", &BackfireController::randomMinScale);
    f.field("randomMaxScale", &BackfireController::randomMaxScale);
  }

  bool active() const { return _active; }
  void set_active(bool value);

  void Awake() override;
  void Start() override;

 private:
  engine::Routine FlameProcess();
  bool _active = false;
  intRandomBox counts_;
  Vector3RandomBox scales_;
  floatRandomBox delays_;
};
