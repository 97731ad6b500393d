#include "core/TuneUp_Component.h"

#include <string>

namespace {
// The first sibling whose registered type name ends with the given kind.
engine::Component* Sibling(const engine::GameObject* go, const std::string& kind) {
  for (auto& c : go->components()) {
    const std::string& n = c->typeName();
    if (c->destroyed() || n.size() < kind.size()) continue;
    if (n.compare(n.size() - kind.size(), kind.size(), kind) == 0) return c.get();
  }
  return nullptr;
}
}  // namespace

void TuneUp_Component::RefreshTuneUpComponent() {
  if (!updateTuneUpComponent || !gameObject()) return;
  engine::GameObject* go = gameObject();
  _animation = go->GetComponent<engine::Animation>();
  _audio = Sibling(go, "AudioSource");
  _camera = Sibling(go, "Camera");
  _collider = Sibling(go, "Collider");
  _collider2D = Sibling(go, "Collider2D");
  _constantForce = Sibling(go, "ConstantForce");
  _gameObject = go;
  _hingeJoint = Sibling(go, "HingeJoint");
  _light = Sibling(go, "Light");
  _renderer = Sibling(go, "Renderer");
  _rigidbody = Sibling(go, "Rigidbody");
  _rigidbody2D = Sibling(go, "Rigidbody2D");
  _transform = go->transform();
  updateTuneUpComponent = false;
}
#include "core/TuneUp_Component.h"
REGISTER_COMPONENT(TuneUp_Component);
