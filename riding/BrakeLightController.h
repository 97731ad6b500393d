// One lamp of a brake light (the unlit or the lit one): its renderer shows
// while it is active.
#pragma once
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

class BrakeLightController : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> _renderer;

  template <class F>
  static void Declare(F& f) {
    f.field("_renderer", &BrakeLightController::_renderer);
  }

  bool active() const { return _active; }
  void set_active(bool value);
  void Awake() override;

 private:
  bool _active = false;
};
